#pragma once

#include <optional>

#include "model/FontEdit.h"
#include "model/GlyphPlacement.h"
#include "model/GlyphRecord.h"

namespace gw {

class FontModel;

// The fields of a glyph record that "Glyph &Metrics..." shows and changes:
// its place in the block, the block (numbered from 1 as in the Block
// selector; the record stores it from 0) and the character code 0..255.
struct MetricsFields {
    GlyphPlacement placement;
    int block = 1;
    int code = 0;

    bool operator==(const MetricsFields& o) const {
        return placement == o.placement && block == o.block && code == o.code;
    }
    bool operator!=(const MetricsFields& o) const { return !(*this == o); }
};

// Whether the slot has a record a save would write: its typeface has glyphs
// and the slot is one of the table's 190.
bool glyphHasRecord(const FontModel& model, int typeface, int slot);

// The record's fields as the dialog shows them.
MetricsFields metricsFieldsOf(const FontModel& model, int typeface, int slot);
// The record with the four placement fields, the block byte and the
// character code byte of `fields`; every other byte kept.
GlyphRecord withMetricsFields(GlyphRecord record, const MetricsFields& fields);

// The edit that gives the glyph these fields, or nothing when they are
// refused: no record, a box outside its block, a code outside 0..255, or a
// block other than the stored one that the typeface does not have (the stored
// one is kept as it is, even where the typeface lacks it).
std::optional<FontEdit> planMetrics(const FontModel& model, int typeface, int slot, const MetricsFields& fields);

}  // namespace gw
