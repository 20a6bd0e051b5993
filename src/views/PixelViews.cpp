#include "views/PixelViews.h"

#include <QFrame>

#include <algorithm>
#include <array>

#include "model/Bounds.h"
#include "model/FontModel.h"
#include "rcf/YieldHook.h"
#include "views/Canvas.h"

namespace gw {

namespace {

// Keeps arithmetic on record fields far from int overflow; anything beyond is
// off the canvas anyway.
int clampCoordinate(int64_t v) { return int(std::clamp<int64_t>(v, -100000, 100000)); }

}  // namespace

void drawMagnifiedCell(Canvas& canvas, QPoint corner, int i, int j, int grey) {
    const int x = corner.x() + 8 * i, y = corner.y() + 8 * j;
    canvas.fillGreyBox(x, y, x + 6, y + 6, uint8_t(grey));
}

void drawBlock(Canvas& canvas, YieldHook& hook, const FontModel& model, int t, int b, QPoint corner, bool outline) {
    const int L = corner.x(), T = corner.y();
    // A yield before every box. The boxes are drawn in runs between the
    // yields at which the hook may act, so whenever it does, the canvas shows
    // exactly the boxes before the current one, as drawing them one by one
    // would; each run reads its pixels after the yield that precedes it.
    std::array<uint8_t, kBlockSide> greys{};
    for (int j = 1; j <= kBlockSide; ++j) {
        for (int i = 1; i <= kBlockSide;) {
            int run = kBlockSide - i + 1;
            const int quiet = hook.callsUntilCheck() - 1;
            if (quiet > 0) {
                run = std::min(run, quiet);
                hook.skip(run);
            } else {
                hook.yield();  // this one may run the action
                run = 1;
            }
            const uint8_t* row = model.blockRow(t, b, j);
            for (int k = 0; k < run; ++k) greys[size_t(k)] = row ? row[i + k] : 0;
            canvas.fillGreyBoxRow(L + i - 1, T + j - 1, greys.data(), run);
            i += run;
        }
    }

    // A typeface without glyphs has no boxes to outline.
    if (outline && model.hasGlyphTable(t)) {
        for (int s = 1; s <= kFileGlyphSlots; ++s) {
            const GlyphRecord r = model.glyph(t, s);
            if (int(r.blockNumber()) != b - 1) continue;
            const int64_t x1 = int64_t(L) + r.left(), y1 = int64_t(T) + r.top();
            canvas.outlineBox(clampCoordinate(x1), clampCoordinate(y1), clampCoordinate(x1 + r.width()),
                              clampCoordinate(y1 + r.height()), qRgb(255, 0, 0));
        }
    }
    canvas.publish();
}

void drawGlyph(Canvas& canvas, YieldHook& hook, const FontModel& model, int t, int block, const CellBox& cell,
               QFrame* glyphFrame, QFrame* captureFrame) {
    const int width = cell.widthLess1 + 1, height = cell.heightLess1 + 1;
    const QPoint corner = glyphFrame->pos();
    // The old glyph drawing goes: the old frame area, a 320 x 320 square at the
    // corner, and the new frame area are cleared.
    canvas.clear(glyphFrame->geometry());
    canvas.clear(QRect(corner, QSize(320, 320)));
    glyphFrame->resize(8 * width, 8 * height);
    canvas.clear(glyphFrame->geometry());

    if (captureFrame->size() != glyphFrame->size()) {
        canvas.clear(captureFrame->geometry());
        captureFrame->resize(glyphFrame->size());
        canvas.clear(captureFrame->geometry());
    }

    for (int i = 0; i < width; ++i) {
        hook.yield();
        const int col = cell.colStart + i;
        if (!FontModel::isPixelIndex(col)) continue;  // outside the block: drawn clipped
        for (int j = 0; j < height; ++j) {
            const int row = cell.rowStart + j;
            if (!FontModel::isPixelIndex(row)) continue;
            drawMagnifiedCell(canvas, corner, i, j, model.pixel(t, block, row, col));
        }
    }
    canvas.publish();
}

void drawCapture(Canvas& canvas, YieldHook& hook, const FontModel& model, const CellBox& cell, QPoint corner,
                 bool yieldPerColumn) {
    if (!yieldPerColumn) hook.yield();
    const int lastX = std::min(cell.widthLess1, kCaptureSide - 1);
    const int lastY = std::min(cell.heightLess1, kCaptureSide - 1);
    for (int x = 0; x <= lastX; ++x) {
        if (yieldPerColumn) hook.yield();
        for (int y = 0; y <= lastY; ++y) drawMagnifiedCell(canvas, corner, x, y, model.capture(x, y));
    }
    canvas.publish();
}

void drawCaptureCell(Canvas& canvas, const FontModel& model, QPoint corner, int x, int y) {
    if (!FontModel::isCaptureIndex(x) || !FontModel::isCaptureIndex(y)) return;
    drawMagnifiedCell(canvas, corner, x, y, model.capture(x, y));
    canvas.publish();
}

}  // namespace gw
