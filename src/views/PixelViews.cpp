#include "views/PixelViews.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollBar>

#include <algorithm>
#include <array>

#include "editor/Session.h"
#include "model/Bounds.h"
#include "views/CaptureFrame.h"
#include "views/Canvas.h"

namespace gw {

namespace {

// Keeps arithmetic on record fields far from int overflow; anything beyond is
// off the canvas anyway.
int clampCoordinate(int64_t v) { return int(std::clamp<int64_t>(v, -100000, 100000)); }

int clampSide(int64_t v) { return int(std::clamp<int64_t>(v, 0, kMaxCellSide)); }

}  // namespace

void drawMagnifiedCell(Session& session, int left, int top, int i, int j, int grey) {
    const int x = left + 8 * i, y = top + 8 * j;
    session.canvas.fillGreyBox(x, y, x + 6, y + 6, uint8_t(grey));
}

void drawBlock(Session& session) {
    EditorState& state = session.state;
    state.drawScale = 1;
    const int t = state.currentTypeface;
    const int b = state.currentBlock;
    const int L = session.ui.Image1->x();
    const int T = session.ui.Image1->y();
    const FontModel& model = session.model;
    Canvas& canvas = session.canvas;

    // A yield before every box. The boxes are drawn in runs between the
    // yields at which the hook may act, so whenever it does, the canvas shows
    // exactly the boxes before the current one, as drawing them one by one
    // would; each run reads its pixels after the yield that precedes it.
    YieldHook& hook = session.yieldHook;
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

    if (session.ui.Check5->isChecked()) {
        for (int s = 1; s <= kFileGlyphSlots; ++s) {
            const GlyphRecord r = model.glyph(t, s);
            if (int(r.blockNumber()) != b - 1) continue;
            const int64_t x1 = int64_t(L) + r.left(), y1 = int64_t(T) + r.top();
            canvas.outlineBox(clampCoordinate(x1), clampCoordinate(y1),
                              clampCoordinate(x1 + r.width()), clampCoordinate(y1 + r.height()),
                              qRgb(255, 0, 0));
        }
    }
    canvas.publish();
}

void showGlyph(Session& session) {
    EditorState& state = session.state;
    const int slider = session.ui.HScroll1->value();
    const int t = state.currentTypeface;
    const GlyphRecord r = session.model.glyph(t, slider + 1);
    const int k = r.blockNumber();
    const int width = clampSide(r.width());
    const int height = clampSide(r.height());
    const int left = clampCoordinate(r.left());
    const int top = clampCoordinate(r.top());
    state.drawScale = 8;

    QFrame* glyphFrame = session.ui.GlyphImage;
    const int L = glyphFrame->x(), T = glyphFrame->y();
    // The old glyph drawing goes: the old frame area, a 320 x 320 square at the
    // corner, and the new frame area are cleared.
    session.canvas.clear(glyphFrame->geometry());
    session.canvas.clear(QRect(L, T, 320, 320));
    glyphFrame->resize(8 * width, 8 * height);
    session.canvas.clear(glyphFrame->geometry());

    state.cellWidthLess1 = width - 1;
    state.cellHeightLess1 = height - 1;
    state.cellRowStart = top + 1;
    state.cellColStart = left + 1;

    QFrame* captureFrame = session.ui.Glyphimager;
    if (captureFrame->size() != glyphFrame->size()) {
        session.canvas.clear(captureFrame->geometry());
        captureFrame->resize(glyphFrame->size());
        session.canvas.clear(captureFrame->geometry());
    }

    for (int i = 0; i < width; ++i) {
        session.yield();
        const int col = left + 1 + i;
        if (!FontModel::isPixelIndex(col)) continue;  // outside the block: drawn clipped
        for (int j = 0; j < height; ++j) {
            const int row = top + 1 + j;
            if (!FontModel::isPixelIndex(row)) continue;
            drawMagnifiedCell(session, L, T, i, j, session.model.pixel(t, k + 1, row, col));
        }
    }
    session.canvas.publish();
}

void drawCapture(Session& session) {
    session.yield();
    EditorState& state = session.state;
    state.drawScale = 8;
    const int L = session.ui.Glyphimager->x(), T = session.ui.Glyphimager->y();
    const int lastX = std::min(state.cellWidthLess1, kCaptureSide - 1);
    const int lastY = std::min(state.cellHeightLess1, kCaptureSide - 1);
    for (int x = 0; x <= lastX; ++x)
        for (int y = 0; y <= lastY; ++y) drawMagnifiedCell(session, L, T, x, y, session.model.capture(x, y));
    session.canvas.publish();
}

void drawCaptureCell(Session& session, int x, int y) {
    session.state.drawScale = 8;
    if (!FontModel::isCaptureIndex(x) || !FontModel::isCaptureIndex(y)) return;
    drawMagnifiedCell(session, session.ui.Glyphimager->x(), session.ui.Glyphimager->y(), x, y,
                      session.model.capture(x, y));
    session.canvas.publish();
}

}  // namespace gw
