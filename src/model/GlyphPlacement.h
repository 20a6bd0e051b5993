#pragma once

#include <cstdint>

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
};

}  // namespace gw
