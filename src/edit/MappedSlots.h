#pragma once

#include <vector>

#include <QString>

namespace gw {

class FontModel;
class RenderMap;

// The slots a render map maps within the slider's reach (slots
// sliderMinimum + 1 to sliderMaximum + 1, at most 190), rising: what the
// batch of mapped slots renders.
std::vector<int> mappedSlotsInReach(const RenderMap& map, int sliderMinimum, int sliderMaximum);

// The slots a render map maps beyond the slider's reach (above slot
// sliderMaximum + 1), rising. No command draws into them or writes their
// codes: the font's characters are the slots the slider reaches. Each
// command names them instead of dropping them without a word.
std::vector<int> mappedSlotsBeyondReach(const RenderMap& map, int sliderMaximum);
// "Beyond the slider's reach (slots 1 to 101), left alone: slot 150 'ř', slot
// 151 'ů'"; empty when there are none.
QString describeBeyondReach(const RenderMap& map, int sliderMaximum);

// A typeface without a glyph table has no glyphs: no command draws into it,
// places a cell in it or writes a code. "Typeface 3 has no glyph table: it has
// no glyphs to draw."
QString describeNoGlyphTable(int typeface);

// Those of `mapped` whose record gives no cell to draw into: a box narrower
// or lower than 3 pixels, a box not wholly inside a block the typeface has,
// or the same box as a lower slot (a placeholder sharing a glyph). A slot
// mapped to a space needs no cell. Every slot of a typeface without glyphs
// has no record to place: none is given.
std::vector<int> slotsNeedingRoom(const FontModel& model, int typeface, const RenderMap& map,
                                  const std::vector<int>& mapped);

}  // namespace gw
