/*
 * Reads and writes the metrics fields of one glyph record for the metrics dialog. metricsFieldsOf
 * turns a record into dialog fields, withMetricsFields puts fields back into a copy of a record,
 * and planMetrics checks the fields before wrapping the changed record in a FontEdit.
 */
#include "edit/MetricsEdit.h"

#include "model/FontModel.h"

namespace gw {

bool glyphHasRecord(const FontModel& model, int typeface, int slot) {
    return model.hasGlyphTable(typeface) && slot >= 1 && slot <= kFileGlyphSlots;
}

MetricsFields metricsFieldsOf(const FontModel& model, int typeface, int slot) {
    const GlyphRecord r = model.glyph(typeface, slot);
    return {r.placement(), r.blockNumber() + 1, r.characterCode()};
}

GlyphRecord withMetricsFields(GlyphRecord r, const MetricsFields& f) {
    r.setPlacement(f.placement.left, f.placement.top, f.placement.width, f.placement.height);
    // Block 1 is stored as byte 0, so the highest block, 256, becomes byte 255.
    r.setBlockNumber(uint8_t(f.block - 1));
    r.setCharacterCode(uint8_t(f.code));
    return r;
}

std::optional<FontEdit> planMetrics(const FontModel& model, int typeface, int slot, const MetricsFields& fields) {
    if (!glyphHasRecord(model, typeface, slot)) return std::nullopt;
    if (!fields.placement.insideBlock()) return std::nullopt;
    if (fields.code < 0 || fields.code > 255) return std::nullopt;
    // A block equal to the stored one passes even where the typeface's block count is below it.
    // For example, stored byte 4 reads as block 5: with a block count of 3, block 5 passes but
    // block 4 is refused.
    const int storedBlock = metricsFieldsOf(model, typeface, slot).block;
    if (fields.block != storedBlock &&
        (fields.block < 1 || fields.block > model.typeface(typeface).blockCount || fields.block > 256))
        return std::nullopt;
    FontEdit edit;
    edit.writeGlyph(model, typeface, slot, withMetricsFields(model.glyph(typeface, slot), fields));
    return edit;
}

}  // namespace gw
