/*
 * Scans slot records upward and returns the first whose clipped glyph box covers the given block
 * pixel.
 */
#include "edit/GlyphAt.h"

#include <algorithm>

#include "edit/FontChanges.h"
#include "model/Bounds.h"
#include "model/FontModel.h"

namespace gw {

int glyphAt(const FontModel& model, int t, int block, int col, int row, int lastSlot) {
    if (!model.hasGlyphTable(t)) return 0;
    // A lastSlot above kLastGlyphSlot is capped there.
    for (int slot = 1; slot <= std::min(lastSlot, kLastGlyphSlot); ++slot) {
        const GlyphBox box = glyphBoxOf(model.glyph(t, slot));
        if (!box.isEmpty() && box.block == block && box.area.contains(col, row)) return slot;
    }
    return 0;
}

}  // namespace gw
