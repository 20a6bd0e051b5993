/*
 * Copies one typeface's block pixels, and optionally its glyph slots, out of a FontModel into a
 * TypefaceImport, and writes such an import back. Model blocks and slots count from 1, and vector
 * indexes from 0.
 */
#include "model/TypefaceImport.h"

#include <algorithm>

#include "model/FontModel.h"

namespace gw {

TypefaceImport captureTypeface(const FontModel& model, int typeface, bool withPlacements) {
    TypefaceImport captured;
    // A negative block count gives no blocks.
    const int blocks = std::max(0, int(model.typeface(typeface).blockCount));
    captured.blocks.resize(size_t(blocks));
    // Fills every slot that resize left unset; block b goes to index b-1.
    for (int b = 1; b <= blocks; ++b) model.blockPixels(typeface, b, captured.blocks[size_t(b - 1)].data());
    if (withPlacements) {
        captured.placements.reserve(kFileGlyphSlots);
        captured.glyphBlocks.reserve(kFileGlyphSlots);
        for (int k = 1; k <= kFileGlyphSlots; ++k) {
            const GlyphRecord r = model.glyph(typeface, k);
            captured.placements.push_back({r.left(), r.top(), r.width(), r.height()});
            captured.glyphBlocks.push_back(r.blockNumber());
        }
    }
    return captured;
}

bool applyTypefaceImport(FontModel& model, int typeface, const TypefaceImport& import) {
    // Surplus import blocks are ignored, and model blocks past the import's count keep their
    // pixels. Pixels are written unconditionally and do not affect the result.
    const int blocks = std::min(int(import.blocks.size()), int(model.typeface(typeface).blockCount));
    for (int b = 1; b <= blocks; ++b) model.setBlockPixels(typeface, b, import.blocks[size_t(b - 1)].data());

    bool recordsChanged = false;
    // An empty placements vector touches no record and returns false.
    const int slots = std::min(int(import.placements.size()), kFileGlyphSlots);
    for (int k = 1; k <= slots; ++k) {
        const GlyphPlacement& p = import.placements[size_t(k - 1)];
        GlyphRecord record = model.glyph(typeface, k);
        const GlyphRecord before = record;
        record.setPlacement(p.left, p.top, p.width, p.height);
        // When glyphBlocks is shorter than placements, later slots keep their own block number.
        if (size_t(k) <= import.glyphBlocks.size()) record.setBlockNumber(import.glyphBlocks[size_t(k - 1)]);
        // Only records that differ are written; an import equal to the model returns false.
        if (record != before) {
            model.setGlyph(typeface, k, record);
            recordsChanged = true;
        }
    }
    return recordsChanged;
}

}  // namespace gw
