#include "editor/ViewDrawing.h"

#include <algorithm>
#include <cstdint>

#include "model/Bounds.h"

#include <QComboBox>
#include <QFrame>

#include "edit/CellRules.h"
#include "edit/FileBaseline.h"
#include "editor/FontHistory.h"
#include "views/BlockMarks.h"
#include "editor/Session.h"
#include "editor/WindowViews.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"
#include "views/PixelViews.h"
#include "views/PreviewView.h"

namespace gw {

void drawBlock(Session& s) {
    gw::drawBlock(s.views->canvas, s.yieldHook, s.model, s.state.currentTypeface, s.state.currentBlock,
                  s.views->ui.Image1->pos(), s.state.outline);
    showMarks(s);
}

void showMarks(Session& s) {
    BlockMarks* marks = s.views->ui.Marks;
    if (!marks) return;
    if (!s.state.modelLoaded || !s.history) {
        marks->setMarks({}, QRect());
        return;
    }
    const int t = s.state.currentTypeface, b = s.state.currentBlock;
    // The part of a record's box inside the block (a hostile record's
    // numbers reach far past it, and past what a QRect can hold).
    const auto boxIn = [&](const GlyphRecord& r) {
        if (int(r.blockNumber()) + 1 != b) return QRect();
        const BlockArea a = r.placement().areaInBlock();
        return a.isEmpty() ? QRect() : QRect(a.left, a.top, a.right - a.left, a.bottom - a.top);
    };
    std::vector<QRect> changed;
    for (const GlyphChange& c : s.history->fileFont().changesOf(t, kLastGlyphSlot)) {
        const QRect box = boxIn(c.after);
        if (!box.isEmpty()) changed.push_back(box);
    }
    marks->setMarks(changed, boxIn(s.model.glyph(t, s.state.currentSlot())));
}

void showGlyph(Session& s) {
    const int t = s.state.currentTypeface;
    const int slot = s.state.currentSlot();
    const CellBox cell = cellBoxOfGlyph(s.model, t, slot);
    s.state.setCell(cell);
    const int block = s.model.glyph(t, slot).blockNumber() + 1;
    gw::drawGlyph(s.views->canvas, s.yieldHook, s.model, t, block, cell, s.views->ui.GlyphImage, s.views->ui.Glyphimager);
}

void drawCapture(Session& s, bool yieldPerColumn) {
    gw::drawCapture(s.views->canvas, s.yieldHook, s.model, s.state.cell(), s.views->ui.Glyphimager->pos(), yieldPerColumn);
}

void drawCaptureCell(Session& s, int x, int y) {
    gw::drawCaptureCell(s.views->canvas, s.model, s.views->ui.Glyphimager->pos(), x, y);
}

void drawPreview(Session& s) {
    Controls& ui = s.views->ui;
    if (!ui.Preview) return;
    // The typeface selector lists the typefaces of the open font; empty, there
    // is none yet (or a load is filling it).
    if (ui.Combo1->count() == 0 || ui.Combo1->currentIndex() < 0) {
        ui.Preview->clearLine();
        return;
    }
    const int t = s.state.currentTypeface;
    // Each character in the lowest slot the map in force gives it.
    ui.Preview->redraw(s.model, t, s.state.previewText, s.state.previewScale, s.model.hasGlyphTable(t),
                       s.state.renderMaps.mapFor(s.model, t));
}

}  // namespace gw
