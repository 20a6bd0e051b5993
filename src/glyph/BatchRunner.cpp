#include "glyph/BatchRunner.h"

#include <QProgressBar>
#include <QScrollBar>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "glyph/GlyphRenderer.h"
#include "glyph/GlyphTransfer.h"
#include "model/CharacterMap.h"
#include "model/FontEdit.h"
#include "views/PixelViews.h"

namespace gw {

void BatchRunner::runBatch() {
    if (s_.state.busy) return;
    BusyGuard busy(s_.state);
    Controls& ui = s_.ui;
    const SelectionSet selected = selectionSetOf(ui);
    int total = 0;
    for (int v = kFirstMappedSliderValue; v <= 90; ++v)
        if (selected[size_t(v - 15)] && v <= ui.HScroll1->maximum()) ++total;

    int done = 0;
    FontEdit edit;  // the whole run is one step of the history
    for (int v = kFirstMappedSliderValue; v <= 90; ++v) {
        // A font with fewer characters cannot take the higher values: skipped.
        if (!selected[size_t(v - 15)] || v > ui.HScroll1->maximum()) continue;
        // Every glyph is laid out and rendered from its own character, also
        // when the slider already stands on it.
        if (ui.HScroll1->value() == v)
            s_.navigator->selectGlyph();
        else
            ui.HScroll1->setValue(v);
        s_.renderer->renderNewGlyph();
        s_.transfer->copyGlyphStep(edit);
        setProgress(ui, 100 * ++done / total);
    }
    if (done > 0)
        s_.history->push(QStringLiteral("Batch (%1 glyphs)").arg(done), std::move(edit), s_.state.currentTypeface);
    drawBlock(s_);
    setProgress(ui, 0);
}

}  // namespace gw
