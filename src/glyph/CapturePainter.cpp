#include "glyph/CapturePainter.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "editor/Session.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"
#include "views/PixelViews.h"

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
    const int grey = state.paintMode == 1 ? s_.ui.HScroll2->value() : 0;
    s_.model.setCapture(x, y, uint8_t(grey));
    drawCaptureCell(s_, x, y);
}

void CapturePainter::greyLevelChanged(int value) {
    QPalette palette = s_.ui.Text16->palette();
    palette.setColor(QPalette::Base, QColor(value, value, value));
    s_.ui.Text16->setPalette(palette);
}

void CapturePainter::renderOldGlyph() {
    // The box and the block come from one record, the current glyph's, laid
    // out afresh as Copy Glyph does: after a typeface or block was chosen by
    // hand the box on screen may still be another typeface's glyph, and the
    // recall must be what Copy Glyph writes back.
    showGlyph(s_);
    EditorState& state = s_.state;
    const int t = state.currentTypeface;
    const int block = s_.model.glyph(t, s_.ui.HScroll1->value() + 1).blockNumber() + 1;
    const int rowStart = state.cellRowStart, colStart = state.cellColStart;
    for (int dy = 0; dy <= state.cellHeightLess1 && dy < kCaptureSide; ++dy) {
        const int row = rowStart + dy;
        if (FontModel::isPixelIndex(row)) {
            for (int dx = 0; dx <= state.cellWidthLess1 && dx < kCaptureSide; ++dx) {
                const int col = colStart + dx;
                if (FontModel::isPixelIndex(col)) s_.model.setCapture(dx, dy, s_.model.pixel(t, block, row, col));
            }
        }
        // The view shows the recall one row at a time. After the first full
        // drawing only the new row differs, so only it is drawn again: the
        // same picture at every yield, without redrawing the whole view per row.
        if (dy == 0) {
            drawCapture(s_);
        } else {
            s_.yield();
            const int L = s_.ui.Glyphimager->x(), T = s_.ui.Glyphimager->y();
            if (dy < kCaptureSide)
                for (int x = 0; x <= std::min(state.cellWidthLess1, kCaptureSide - 1); ++x)
                    drawMagnifiedCell(s_, L, T, x, dy, s_.model.capture(x, dy));
            s_.canvas.publish();
        }
    }
}

}  // namespace gw
