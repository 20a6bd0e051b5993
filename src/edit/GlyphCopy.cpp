/*
 * Writes a capture into its glyph's cell inside a FontEdit, then re-justifies the record's width
 * from the cell's right margin. Records are read through the edit, so changes planned earlier in
 * the same edit are seen.
 */
#include "edit/GlyphCopy.h"

#include <algorithm>
#include <vector>

#include "edit/CellRules.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

int measuredMarginOf(const FontModel& model, int typeface, int slot) {
    // The margin store is indexed from 0, so slot 1 reads index 0; a slot with no measurement
    // gives 0.
    return model.margin(typeface, slot - 1).value_or(0);
}

CopyResult planCopy(const FontModel& model, const CopyInput& in, FontEdit& edit) {
    CopyResult result;
    if (!in.capture || !model.hasGlyphTable(in.typeface) || in.slot < 1 || in.slot > kFileGlyphSlots) return result;
    GlyphRecord record = edit.glyph(model, in.typeface, in.slot);
    // The glyph's own block, whatever block was chosen by hand, and its own
    // cell as the record lays it out.
    const int block = record.blockNumber() + 1;
    const CellBox box = cellBoxOfRecord(record);
    // A capture drawn for a different cell is refused before anything is written, leaving the edit
    // as it was.
    if (in.capture->cell != box) return result;
    // Each side is capped at kCaptureSide, so only the capture's part of an oversize cell is
    // written.
    const int rows = std::min(box.heightLess1 + 1, kCaptureSide), cols = std::min(box.widthLess1 + 1, kCaptureSide);
    if (rows > 0 && cols > 0) {
        std::vector<uint8_t> pixels(size_t(rows) * size_t(cols));
        for (int dy = 0; dy < rows; ++dy)
            for (int dx = 0; dx < cols; ++dx) pixels[size_t(dy) * size_t(cols) + size_t(dx)] = in.capture->at(dx, dy);
        edit.writePixels(model, in.typeface, block, box.rowStart, box.colStart, rows, cols, pixels);
    }
    // The margin is measured after the pixel write and is passed the edit.
    const int margin = rightMargin(model, edit, in.typeface, block, box);
    result.copied = true;
    result.widthBefore = record.width();
    result.widthAfter = justifiedWidth(result.widthBefore, margin, in.measuredMargin, record.left());
    record.setWidth(result.widthAfter);
    edit.writeGlyph(model, in.typeface, in.slot, record);
    return result;
}

}  // namespace gw
