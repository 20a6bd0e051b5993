#pragma once

#include <vector>

namespace gw {

class FontModel;
class RenderMap;

// The slots a render map maps within the slider's reach (slots
// sliderMinimum + 1 to sliderMaximum + 1, at most 190), rising: what the
// batch of mapped slots renders.
std::vector<int> mappedSlotsInReach(const RenderMap& map, int sliderMinimum, int sliderMaximum);

// Those of `mapped` whose record gives no cell to draw into: a box narrower
// or lower than 3 pixels, a box not wholly inside a block the typeface has,
// or the same box as a lower slot (a placeholder sharing a glyph). A slot
// mapped to a space needs no cell. Every slot of a typeface without glyphs
// has no record to place: none is given.
std::vector<int> slotsNeedingRoom(const FontModel& model, int typeface, const RenderMap& map,
                                  const std::vector<int>& mapped);

}  // namespace gw
