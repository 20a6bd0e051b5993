#pragma once

#include <vector>

#include "edit/CellRules.h"

namespace gw {

class FontModel;

// The margin scan after an open: the right margin of a glyph, measured in its
// own block and cell, goes into the margin table; a glyph without ink leaves
// its entry as it is. A typeface without glyphs measures nothing.
void measureMargin(FontModel& model, int typeface, int sliderValue);

// The slider values the scan measures for a typeface, in its order: those of
// the ticked ranges (the window shows each of them as it goes), then every
// other value from `sliderMinimum` to `sliderMaximum` (at most the margin
// table's last), which only the batch of mapped slots reaches.
struct MarginScanOrder {
    std::vector<int> shown;
    std::vector<int> others;
};
MarginScanOrder marginScanOrder(const RangeBoxes& ranges, int sliderMinimum, int sliderMaximum);

// The whole scan of an open, without a window: every typeface 1..typefaces,
// its table cleared first so that nothing an earlier font left counts.
void scanMargins(FontModel& model, int typefaces, const RangeBoxes& ranges, int sliderMinimum, int sliderMaximum);

}  // namespace gw
