#pragma once

namespace gw {

// The cell dimension a record asks for, limited so that no loop or frame size
// runs away on a hostile record: 0..kMaxCellSide.
constexpr int kMaxCellSide = 256;

// The glyph cell box: block rows rowStart..rowStart+heightLess1 and columns
// colStart..colStart+widthLess1, both ends included, 1-based. Rendering,
// painting, recall, copy and the margin scan all work on it.
struct CellBox {
    int rowStart = 0;
    int colStart = 0;
    int widthLess1 = -1;
    int heightLess1 = -1;
    bool operator==(const CellBox& o) const {
        return rowStart == o.rowStart && colStart == o.colStart && widthLess1 == o.widthLess1 &&
               heightLess1 == o.heightLess1;
    }
    bool operator!=(const CellBox& o) const { return !(*this == o); }
};

}  // namespace gw
