#pragma once

#include <string>

#include <QString>

namespace gw {

// The names of an exported font's folder tree: DIR/NN-<safe typeface name>/
// holding block-BBB.png for every block and glyphs.csv when the typeface has a
// glyph table. NN counts typefaces from 01 in file order, BBB blocks from 001.
QString typefaceFolderName(int typeface, const std::string& name);
QString blockFileName(int block);
inline QString glyphTableFileName() { return QStringLiteral("glyphs.csv"); }

// A typeface name made safe for a file name on every system: letters, digits,
// "-", "_" and "." are kept, everything else becomes "_"; an empty name is
// "unnamed".
QString safeFileName(const std::string& name);

}  // namespace gw
