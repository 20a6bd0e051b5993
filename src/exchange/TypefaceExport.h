#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "model/RenderMap.h"

namespace gw {

class FontModel;
class YieldHook;

// One typeface of an export: written into DIR/`folderName`, every block as an
// 8-bit greyscale 128 x 128 PNG (block-001.png on) and glyphs.csv when it has
// a glyph table, its character column from `map`.
struct TypefaceToExport {
    int typeface = 1;
    bool hasGlyphTable = true;
    RenderMap map;
    QString folderName;
};

// Exports typefaces into the folder `dir` (made when missing; it may be a
// symbolic link, since the user named it). Everything inside it is done
// through open folder descriptors, so a link put there after the check is
// never followed.
//
// First everything is checked: a symbolic link where a typeface folder or a
// file of one is (or, with `wholeTree`, anywhere in DIR) is refused, and so is
// any entry an export does not make, so nothing of the user's is ever written
// over or deleted. Then each typeface is written whole into a new folder
// beside its place (NN-<name>.<random>.tmp) and, once all are written, each is
// swapped in for the old one in one step (renameat2 with RENAME_EXCHANGE), so
// a typeface folder ends as it was or complete; a failure while writing
// leaves DIR as it was, and the message says what was left. The old folders
// go afterwards, with what an earlier export (or one that was killed) left:
// its temporary files and folders and, with `wholeTree`, the NN- folders of
// typefaces this font does not have. The blocks are encoded (zlib's fastest
// level) and written on every core while the caller waits, yielding through
// `yield` when given. `starting(i)` is called before typeface i is written.
bool exportTypefaces(const FontModel& model, const QString& dir, const std::vector<TypefaceToExport>& typefaces,
                     bool wholeTree, QString& error, const std::function<void(size_t index)>& starting = {},
                     YieldHook* yield = nullptr);

// One typeface into `folder` (DIR/NN-<name>), leaving every other entry of
// DIR as it is.
bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map = RenderMap(), YieldHook* yield = nullptr);

// The refusals an export gives for an entry it will not touch.
QString linkRefusal(const QString& path);
QString foreignEntryRefusal(const QString& path);

}  // namespace gw
