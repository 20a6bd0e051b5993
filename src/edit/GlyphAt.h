#pragma once

namespace gw {

class FontModel;

// The glyph whose box covers block pixel (`col`, `row`), both from 1, of
// block `block` of a typeface: the lowest of slots 1 to `lastSlot`, or 0 when
// no box covers it. A typeface without glyphs has none.
int glyphAt(const FontModel& model, int typeface, int block, int col, int row, int lastSlot);

}  // namespace gw
