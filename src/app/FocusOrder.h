#pragma once

namespace gw {

struct Controls;

// Tab and Shift+Tab go through every control of the main window in reading
// order: the left column from the top (path, name, information list, the
// preview's text and scale), then the middle one (typeface, block,
// AutoJustify, details, Outline, slots), then the right one (glyph slider and
// number, the four buttons, the RenderChar, adjusts, ranges, BATCH, grey
// slider and swatch). The sliders take the focus, and the details box passes
// Tab on instead of typing it.
void setReadingOrder(Controls& controls);

}  // namespace gw
