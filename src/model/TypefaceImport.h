#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Bounds.h"
#include "model/GlyphPlacement.h"

namespace gw {

class FontModel;

// Everything an import writes into one typeface: the pixels of all its blocks
// and, when it has a glyph table, the block number and placement of slots
// 1..190. Nothing else of the typeface is carried.
struct TypefaceImport {
    using BlockPixels = std::array<uint8_t, kBlockBytes>;  // row after row

    std::vector<BlockPixels> blocks;          // [0] is block 1
    std::vector<GlyphPlacement> placements;   // [0] is slot 1; empty without a glyph table
    std::vector<uint8_t> glyphBlocks;         // [0] is slot 1, 0-based as stored; empty: each record keeps its own
};

// The typeface as the model holds it now, in the same form; applying it again
// restores exactly this state (what an undo of an import needs).
TypefaceImport captureTypeface(const FontModel& model, int typeface, bool withPlacements);

// Writes the import's pixels, placements and block numbers into typeface
// `typeface` and nothing else: the other bytes of each glyph record are kept.
// Blocks beyond the typeface's block count and records beyond slot 190 are
// ignored.
// Returns true when a glyph record changed.
bool applyTypefaceImport(FontModel& model, int typeface, const TypefaceImport& import);

}  // namespace gw
