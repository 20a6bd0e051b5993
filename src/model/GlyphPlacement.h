#pragma once

#include <algorithm>
#include <cstdint>

#include "model/Bounds.h"

namespace gw {

// The part of a box that lies in its block: columns left to right - 1 and rows
// top to bottom - 1, counted from 0 (the pixel store's columns and rows 1 to
// 128 are these + 1). Empty when no part of the box lies in the block.
struct BlockArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const BlockArea& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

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
    // The one clip of a box to its block (the fields are any 32-bit numbers,
    // so the sums are taken in 64 bits).
    BlockArea areaInBlock() const {
        const int64_t x0 = std::max<int64_t>(left, 0), y0 = std::max<int64_t>(top, 0);
        const int64_t x1 = std::min<int64_t>(int64_t(left) + width, kBlockSide);
        const int64_t y1 = std::min<int64_t>(int64_t(top) + height, kBlockSide);
        if (x1 <= x0 || y1 <= y0) return BlockArea{};
        return BlockArea{int(x0), int(y0), int(x1), int(y1)};
    }
};

}  // namespace gw
