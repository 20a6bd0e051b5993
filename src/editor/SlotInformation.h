#pragma once

#include <QString>

namespace gw {

class FontModel;
class RenderMap;

// What the status bar tells about the glyph slot on screen: its number (the
// Character field shows the number less one), the character code its record
// holds with the character that code stands for under the map's code page,
// the character the render map draws into it, and the block its record
// names, numbered from 1 as in the Block selector. A slot the file keeps no
// record for (past 190, or of a typeface without a glyph table) says so.
QString slotInformation(const FontModel& model, int typeface, int slot,
                        const RenderMap& map);

}  // namespace gw
