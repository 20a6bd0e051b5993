/*
 * Moves glyph images between Capture values and the FontModel. captureOfModel copies the whole
 * capture buffer, storeCapture writes back only the part inside the capture's cell, and
 * recallCapture reads a glyph's own pixels from its block through its record's cell box.
 */
#include "edit/Capture.h"

#include <algorithm>

#include "edit/CellRules.h"
#include "model/FontModel.h"

namespace gw {

Capture captureOfModel(const FontModel& model, const CellBox& cell) {
    Capture capture;
    capture.cell = cell;
    for (int x = 0; x < kCaptureSide; ++x)
        for (int y = 0; y < kCaptureSide; ++y) capture.set(x, y, model.capture(x, y));
    return capture;
}

void storeCapture(FontModel& model, const Capture& capture) {
    // An empty cell (widthLess1 of -1) makes lastX negative, so nothing is stored.
    const int lastX = std::min(capture.cell.widthLess1, kCaptureSide - 1);
    const int lastY = std::min(capture.cell.heightLess1, kCaptureSide - 1);
    for (int x = 0; x <= lastX; ++x)
        for (int y = 0; y <= lastY; ++y) model.setCapture(x, y, capture.at(x, y));
}

Capture recallCapture(const FontModel& model, int typeface, int slot) {
    Capture capture;
    capture.cell = cellBoxOfGlyph(model, typeface, slot);
    // The record's block number plus one is the block index that pixel() is given.
    const int block = model.glyph(typeface, slot).blockNumber() + 1;
    for (int dy = 0; dy <= capture.cell.heightLess1 && dy < kCaptureSide; ++dy) {
        const int row = capture.cell.rowStart + dy;
        // Rows and columns that are not pixel indices stay 0 in the capture.
        if (!FontModel::isPixelIndex(row)) continue;
        for (int dx = 0; dx <= capture.cell.widthLess1 && dx < kCaptureSide; ++dx) {
            const int col = capture.cell.colStart + dx;
            if (FontModel::isPixelIndex(col)) capture.set(dx, dy, model.pixel(typeface, block, row, col));
        }
    }
    return capture;
}

}  // namespace gw
