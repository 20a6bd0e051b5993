#pragma once

#include <QString>

#include "model/TypefaceImport.h"

namespace gw {

class FontModel;

// Reads one exported typeface folder back for typeface `typeface` of the font
// in `model`. Refuses, with a message naming the file (and the line of
// glyphs.csv), a folder that does not match the typeface (a missing or extra
// block file, glyphs.csv missing or present without a glyph table), a PNG that
// is not 128 x 128, a CSV line that does not parse, a record moved to a block
// the typeface does not have, and a changed record that would leave its block.
// A record may move to another block of its typeface. A record kept as the
// font has it is accepted as it is. Colour PNGs become grey by the editor's
// grey rule.
bool readTypefaceImport(const QString& folder, const FontModel& model, int typeface, bool hasGlyphTable,
                        TypefaceImport& out, QString& error);

}  // namespace gw
