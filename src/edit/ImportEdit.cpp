/*
 * Turns a typeface import into one FontEdit against the unchanged model: whole-block pixel writes
 * first, then glyph record rewrites. applyTypefaceImport builds that edit and redoes it at once.
 */
#include "edit/ImportEdit.h"

#include <vector>

#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "model/TypefaceImport.h"

namespace gw {

FontEdit planImport(const FontModel& model, int typeface, const TypefaceImport& import,
                    const std::function<void()>& afterBlock) {
    FontEdit edit;
    std::vector<uint8_t> pixels;
    // Only blocks present both in the import and in the typeface's blockCount are written, so a
    // short or long import touches just the overlap.
    for (int b = 1; b <= int(import.blocks.size()) && b <= model.typeface(typeface).blockCount; ++b) {
        const TypefaceImport::BlockPixels& block = import.blocks[size_t(b - 1)];
        pixels.assign(block.begin(), block.end());
        edit.writePixels(model, typeface, b, 1, 1, kBlockSide, kBlockSide, pixels);
        if (afterBlock) afterBlock();
    }
    if (!model.hasGlyphTable(typeface)) return edit;
    for (int k = 1; k <= int(import.placements.size()) && k <= kFileGlyphSlots; ++k) {
        GlyphRecord record = model.glyph(typeface, k);
        const GlyphPlacement& p = import.placements[size_t(k - 1)];
        record.setPlacement(p.left, p.top, p.width, p.height);
        // A glyph may move to another block of its typeface.
        if (size_t(k) <= import.glyphBlocks.size()) record.setBlockNumber(import.glyphBlocks[size_t(k - 1)]);
        edit.writeGlyph(model, typeface, k, record);
    }
    return edit;
}

void applyTypefaceImport(FontModel& model, int typeface, const TypefaceImport& import) {
    planImport(model, typeface, import).redo(model);
}

}  // namespace gw
