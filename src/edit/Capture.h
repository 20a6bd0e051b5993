#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edit/CellBox.h"
#include "model/Bounds.h"

namespace gw {

class FontModel;

// A replacement glyph as grey levels, indexed [x][y] (0..200 each), and the
// glyph cell it was drawn for: a copy writes it only into that cell.
struct Capture {
    std::vector<uint8_t> greys = std::vector<uint8_t>(size_t(kCaptureSide) * kCaptureSide, 0);
    CellBox cell;

    uint8_t at(int x, int y) const {
        return (x >= 0 && x < kCaptureSide && y >= 0 && y < kCaptureSide) ? greys[size_t(x) * kCaptureSide + size_t(y)]
                                                                           : 0;
    }
    void set(int x, int y, uint8_t grey) {
        if (x >= 0 && x < kCaptureSide && y >= 0 && y < kCaptureSide) greys[size_t(x) * kCaptureSide + size_t(y)] = grey;
    }
};

// The editor's capture buffer as it stands, for the cell on screen.
Capture captureOfModel(const FontModel& model, const CellBox& cell);
// Puts a capture into the editor's capture buffer, over its cell (columns
// 0..widthLess1, rows 0..heightLess1, within the buffer); the rest stays.
void storeCapture(FontModel& model, const Capture& capture);

// "Render Old Glyph": the glyph's own pixels, from its own block and cell as
// its record lays them out (what Copy Glyph writes back); points of the cell
// outside the block read 0.
Capture recallCapture(const FontModel& model, int typeface, int slot);

}  // namespace gw
