#include "editor/ViewDrawing.h"

#include <algorithm>
#include <cstdint>

#include "model/Bounds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "edit/CellRules.h"
#include "edit/FileBaseline.h"
#include "editor/FontHistory.h"
#include "views/BlockMarks.h"
#include "editor/Session.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"
#include "views/PixelViews.h"
#include "views/PreviewView.h"

namespace gw {

void drawBlock(Session& s) {
    gw::drawBlock(s.canvas, s.yieldHook, s.model, s.state.currentTypeface, s.state.currentBlock, s.ui.Image1->pos(),
                  s.ui.Check5->isChecked());
    showMarks(s);
}

void showMarks(Session& s) {
    BlockMarks* marks = s.ui.Marks;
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
        const int64_t x0 = std::max<int64_t>(r.left(), 0), y0 = std::max<int64_t>(r.top(), 0);
        const int64_t x1 = std::min<int64_t>(int64_t(r.left()) + r.width(), kBlockSide);
        const int64_t y1 = std::min<int64_t>(int64_t(r.top()) + r.height(), kBlockSide);
        return x1 > x0 && y1 > y0 ? QRect(int(x0), int(y0), int(x1 - x0), int(y1 - y0)) : QRect();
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
    gw::drawGlyph(s.canvas, s.yieldHook, s.model, t, block, cell, s.ui.GlyphImage, s.ui.Glyphimager);
}

void drawCapture(Session& s, bool yieldPerColumn) {
    gw::drawCapture(s.canvas, s.yieldHook, s.model, s.state.cell(), s.ui.Glyphimager->pos(), yieldPerColumn);
}

void drawCaptureCell(Session& s, int x, int y) { gw::drawCaptureCell(s.canvas, s.model, s.ui.Glyphimager->pos(), x, y); }

void drawPreview(Session& s) {
    Controls& ui = s.ui;
    if (!ui.Preview) return;
    // The typeface selector lists the typefaces of the open font; empty, there
    // is none yet (or a load is filling it).
    if (ui.Combo1->count() == 0 || ui.Combo1->currentIndex() < 0) {
        ui.Preview->clearLine();
        return;
    }
    const int scale = ui.PreviewScale && ui.PreviewScale->currentIndex() == 1 ? 2 : 1;
    const int t = s.state.currentTypeface;
    // Each character in the lowest slot the map in force gives it.
    ui.Preview->redraw(s.model, t, ui.PreviewText->text(), scale, s.model.hasGlyphTable(t),
                       s.state.renderMaps.mapFor(s.model, t));
}

}  // namespace gw
