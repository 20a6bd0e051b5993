#include "glyph/BatchRunner.h"

#include <QProgressBar>
#include <QScrollBar>

#include <algorithm>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/RenderMapCommands.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "glyph/GlyphRenderer.h"
#include "glyph/GlyphTransfer.h"
#include "model/CharacterMap.h"
#include "model/FontEdit.h"
#include "views/PixelViews.h"

namespace gw {

void BatchRunner::runBatch() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    const SelectionSet selected = selectionSetOf(s_.ui);
    std::vector<int> values;
    // A font with fewer characters cannot take the higher values: skipped.
    for (int v = kFirstMappedSliderValue; v <= 90; ++v)
        if (selected[size_t(v - 15)] && v <= s_.ui.HScroll1->maximum()) values.push_back(v);
    runOver(values, QStringLiteral("Batch (%1 glyphs)"));
}

void BatchRunner::runMappedBatch() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    std::vector<int> values;
    for (int slot : mappedSlotsInReach(s_)) values.push_back(slot - 1);
    runOver(values, QStringLiteral("Batch Mapped Slots (%1 glyphs)"));
}

void BatchRunner::runOver(const std::vector<int>& values, const QString& name) {
    // The batch shows each glyph and its capture as it goes, so it yields;
    // the guard holds off every other command until its one step is pushed.
    BusyGuard busy(s_.state);
    Controls& ui = s_.ui;
    const int total = int(values.size());
    int done = 0;
    // The whole run is one step: each glyph is planned on top of the ones
    // before it, and the font changes only when the step is pushed.
    FontEdit edit;
    const int typeface = s_.state.currentTypeface;
    for (int v : values) {
        // Every glyph is laid out and rendered from its own character, also
        // when the slider already stands on it.
        if (ui.HScroll1->value() == v)
            s_.navigator->selectGlyph();
        else
            ui.HScroll1->setValue(v);
        renderer_.renderNewGlyph();
        transfer_.planCopy(edit);
        setProgress(ui, 100 * ++done / total);
    }
    if (done == 0 || !s_.history->push(name.arg(done), std::move(edit), typeface))
        drawBlock(s_);  // nothing changed: the block is shown as it is
    setProgress(ui, 0);
}

}  // namespace gw
