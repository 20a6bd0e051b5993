#pragma once

#include <functional>

namespace gw {

class FontModel;

// The margin scan after an open: the right margin of a glyph, measured in its
// own block and cell, goes into the margin table; a glyph without ink leaves
// its entry as it is. A typeface without glyphs measures nothing.
void measureMargin(FontModel& model, int typeface, int sliderValue);

// Told after each glyph measured: its typeface, its slider value, how many
// are done and how many there are.
using MarginScanObserver = std::function<void(int typeface, int sliderValue, int done, int total)>;

// The whole scan of an open, as the window and rcftool both run it: every
// typeface 1..typefaces, its table cleared first so that nothing an earlier
// font left counts, then every slider value from `sliderMinimum` to
// `sliderMaximum` (at most the margin table's last) measured. Which range
// boxes are ticked plays no part: the margins do not depend on what was
// ticked when the font was opened.
void scanMargins(FontModel& model, int typefaces, int sliderMinimum, int sliderMaximum,
                 const MarginScanObserver& observer = {});

}  // namespace gw
