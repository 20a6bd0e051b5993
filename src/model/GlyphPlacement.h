#pragma once

#include <cstdint>

#include "model/Bounds.h"

namespace gw {

// The four fields of a glyph record that place the glyph in its block: what an
// import and the metrics dialog change, and nothing else of the record.
struct GlyphPlacement {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const GlyphPlacement& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
    bool operator!=(const GlyphPlacement& o) const { return !(*this == o); }

    // The one rule for "a box inside its block": no side negative, no part
    // left of or above the block, nothing past its column or row 128. An empty
    // box inside the block counts; callers that need pixels ask for more.
    bool insideBlock() const {
        return left >= 0 && top >= 0 && width >= 0 && height >= 0 && int64_t(left) + width <= kBlockSide &&
               int64_t(top) + height <= kBlockSide;
    }
};

}  // namespace gw
