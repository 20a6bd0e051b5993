#pragma once

#include <QJsonObject>
#include <QString>
#include <QTextStream>

namespace gw {

// What "rcftool diff A B" finds between two fonts.
struct FontDiff {
    QString text;       // the listing, typeface by typeface; empty when the same
    bool differs = false;
    // The same as data, for --json: "fontName", "characterCount",
    // "typefaceCount" (each {"a": .., "b": ..} when they differ),
    // "typefaces" (each with its "glyphs" and "blocks" that differ) and
    // "otherBytes".
    QJsonObject json;
};

// Compares the fonts in two files typeface by typeface: the glyph records field by
// field, the pixels under each glyph's box and outside every box, the typeface
// names and details, and every other byte of the files. With `pngDir`, writes
// for each block whose pixels differ the two blocks side by side, each half
// its own font's grey under its file's name, ink added and removed marked
// apart (DiffPicture), as typeface-T-block-BBB.png; false with `error` when a
// picture cannot be written, or with the reader's refusal when a file is no
// font or changes while it is read. A is held as a model; B is read in windows
// and compared typeface by typeface as it is read, each typeface's pixels
// dropped once compared: the memory of one font, not two.
bool diffFontFiles(const QString& pathA, const QString& pathB, FontDiff& diff, const QString& pngDir,
                   QString& error);

}  // namespace gw
