#include "editor/CapturePainter.h"

#include <algorithm>
#include <cmath>

#include "edit/Capture.h"
#include "editor/BusyGuard.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"

namespace gw {

int CapturePainter::cellAt(double pixels) {
    const double cell = std::floor(pixels / 8.0);
    return int(std::clamp(cell, -1000000.0, 1000000.0));
}

void CapturePainter::mapPointer(QPointF position) {
    s_.state.pointerCellX = cellAt(position.x());
    s_.state.pointerCellY = cellAt(position.y());
}

void CapturePainter::press(Qt::MouseButton button, QPointF position) {
    if (button == Qt::LeftButton) {
        s_.state.paintMode = 1;
    } else if (button == Qt::RightButton) {
        s_.state.paintMode = 2;
    } else {
        return;
    }
    mapPointer(position);
    paintCell();
}

void CapturePainter::move(Qt::MouseButtons buttons, QPointF position) {
    if (buttons == Qt::LeftButton) {
        s_.state.paintMode = 1;
    } else if (buttons == Qt::RightButton) {
        s_.state.paintMode = 2;
    } else {
        return;
    }
    mapPointer(position);
    paintCell();
}

void CapturePainter::release() { drawCapture(s_); }

void CapturePainter::paintCell() {
    const EditorState& state = s_.state;
    const int x = state.pointerCellX, y = state.pointerCellY;
    if (!(x > -1 && x < state.cellWidthLess1 + 1 && y > -1 && y < state.cellHeightLess1 + 1)) return;
    if (!FontModel::isCaptureIndex(x) || !FontModel::isCaptureIndex(y)) return;
    const int grey = state.paintMode == 1 ? state.greyLevel : 0;
    s_.model.setCapture(x, y, uint8_t(grey));
    drawCaptureCell(s_, x, y);
}

void CapturePainter::renderOldGlyph() {
    // Its yields hold input off, as every command's do.
    BusyGuard busy(s_.state);
    // The box and the block come from one record, the current glyph's, laid
    // out afresh as Copy Glyph does: after a typeface or block was chosen by
    // hand the box on screen may still be another typeface's glyph, and the
    // recall must be what Copy Glyph writes back.
    showGlyph(s_);
    const Capture recalled = recallCapture(s_.model, s_.state.currentTypeface, s_.state.currentSlot());
    // Points outside the block keep what the capture held.
    const CellBox& cell = recalled.cell;
    for (int dy = 0; dy <= cell.heightLess1 && dy < kCaptureSide; ++dy) {
        if (FontModel::isPixelIndex(cell.rowStart + dy))
            for (int dx = 0; dx <= cell.widthLess1 && dx < kCaptureSide; ++dx)
                if (FontModel::isPixelIndex(cell.colStart + dx)) s_.model.setCapture(dx, dy, recalled.at(dx, dy));
    }
    // Drawn a column at a time, a yield before each.
    drawCapture(s_, true);
    s_.state.rendered.reset();  // the capture is the font's own glyph now
}

}  // namespace gw
