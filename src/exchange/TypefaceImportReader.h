#pragma once

#include <QString>

#include "model/TypefaceImport.h"

namespace gw {

class FontModel;
class YieldHook;

// Reads one exported typeface folder back for typeface `typeface` of the font
// in `model`. Refuses, with a message naming the file (and the line of
// glyphs.csv), a folder that does not match the typeface (a missing or extra
// block file, glyphs.csv missing or present without a glyph table), a PNG that
// is not 128 x 128, a CSV line that does not parse, a record moved to a block
// the typeface does not have, and a changed record that would leave its block.
// A record may move to another block of its typeface. A record kept as the
// font has it is accepted as it is. Colour PNGs become grey by the editor's
// grey rule, laid over black first where they have an alpha channel.
//
// Outside files are read bounded: regular files only (a FIFO or a device is
// refused), a block file of at most kMaxBlockPngBytes, read as PNG only, its
// header's size checked before a pixel is decoded, and a glyphs.csv of at most
// kMaxGlyphCsvBytes, refused unread when larger. The block files are read and
// decoded on every core; the caller waits, yielding through `yield` when given.
bool readTypefaceImport(const QString& folder, const FontModel& model, int typeface, bool hasGlyphTable,
                        TypefaceImport& out, QString& error, YieldHook* yield = nullptr);

// A real block PNG is at most about 17 KB (66 KB as 8-bit RGBA stored
// uncompressed); a real glyphs.csv about 3.5 KB.
constexpr qint64 kMaxBlockPngBytes = 1024 * 1024;
constexpr qint64 kMaxGlyphCsvBytes = 1024 * 1024;
// Decoding a 128 x 128 image needs 64 KB at most; Qt counts in megabytes.
constexpr int kDecodeLimitMegabytes = 1;

// The two halves of the reader that work on bytes already read, for the PNG
// of one block and for glyphs.csv; `path` is only named in messages.
bool decodeBlockPng(const QByteArray& bytes, const QString& path, TypefaceImport::BlockPixels& pixels,
                    QString& error);
bool placementsFromCsv(const QByteArray& bytes, const QString& csvPath, const FontModel& model, int typeface,
                       TypefaceImport& out, QString& error);

}  // namespace gw
