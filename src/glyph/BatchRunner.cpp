#include "glyph/BatchRunner.h"

#include <QProgressBar>
#include <QScrollBar>

#include <algorithm>

#include "edit/Capture.h"
#include "edit/CellRules.h"
#include "edit/LetterComposer.h"
#include "edit/SizeMatch.h"
#include "edit/MappedSlots.h"
#include "edit/NewLetters.h"
#include "edit/SlotList.h"
#include "editor/Prompter.h"
#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "editor/WindowWalkCallbacks.h"
#include "glyph/GlyphRenderer.h"
#include "glyph/GlyphTransfer.h"
#include "model/FontEdit.h"
#include "model/RenderMap.h"
#include "views/RenderLabelLook.h"

namespace gw {

bool BatchRunner::narrowToSlots(std::vector<int>& values) {
    if (s_.state.batchSlots.trimmed().isEmpty()) return true;
    QString error;
    const std::optional<std::vector<int>> chosen =
        parseGlyphSlots(s_.state.batchSlots, QStringLiteral("Slots"), error);
    if (!chosen) {
        s_.prompter.message(error);
        return false;
    }
    // Slider value v draws glyph slot v + 1.
    values.erase(std::remove_if(values.begin(), values.end(),
                                [&](int v) { return !std::binary_search(chosen->begin(), chosen->end(), v + 1); }),
                 values.end());
    return true;
}

bool BatchRunner::runBatch() {
    if (s_.state.busy || !s_.state.modelLoaded || !hasGlyphs()) return false;
    std::vector<int> values = rangeSliderValues(s_.state.ranges, s_.ui.HScroll1->maximum());
    if (!narrowToSlots(values)) return false;
    runOver(values, QStringLiteral("Batch (%1 glyphs)"));
    return true;
}

bool BatchRunner::runMappedBatch() {
    if (s_.state.busy || !s_.state.modelLoaded || !hasGlyphs()) return false;
    nameSlotsBeyondReach(s_.currentRenderMap());
    std::vector<int> values;
    for (int slot : mappedSlotsInReach(s_.currentRenderMap(), s_.ui.HScroll1->minimum(), s_.ui.HScroll1->maximum()))
        values.push_back(slot - 1);
    if (!narrowToSlots(values)) return false;
    runOver(values, QStringLiteral("Batch Mapped Slots (%1 glyphs)"));
    return true;
}

bool BatchRunner::runNewLettersBatch() {
    if (s_.state.busy || !s_.state.modelLoaded || !hasGlyphs()) return false;
    const RenderMap map = s_.currentRenderMap();
    nameSlotsBeyondReach(map);
    const std::vector<int> mapped = mappedSlotsInReach(map, s_.ui.HScroll1->minimum(), s_.ui.HScroll1->maximum());
    std::vector<int> values;
    for (int slot : newLetterSlots(s_.state.openedCodes, map, s_.state.currentTypeface, mapped))
        values.push_back(slot - 1);
    if (!narrowToSlots(values)) return false;
    if (values.empty()) {
        appendInfoLine(s_.ui, QStringLiteral("No new letters: every mapped slot draws the character it held."));
        return false;
    }
    runOver(values, QStringLiteral("Batch New Letters (%1 glyphs)"), s_.state.composeNewLetters);
    return true;
}

bool BatchRunner::hasGlyphs() {
    const int t = s_.state.currentTypeface;
    if (s_.model.hasGlyphTable(t)) return true;
    s_.prompter.message(describeNoGlyphTable(t));
    return false;
}

void BatchRunner::nameSlotsBeyondReach(const RenderMap& map) {
    const QString beyond = describeBeyondReach(map, s_.ui.HScroll1->maximum());
    if (!beyond.isEmpty()) appendInfoLine(s_.ui, beyond);
}

std::optional<RenderSettings> BatchRunner::markSettings() {
    const RenderScene scene = systemRenderScene();
    const std::optional<SizeMatch> match = matchedPixelSize(s_.model, s_.state.currentTypeface, s_.currentRenderMap(),
                                                            s_.state.openedCodes, scene, s_.state.render);
    if (!match) return s_.state.render;
    return withPixelSize(scene, s_.state.render, match->pixelSize);
}

void BatchRunner::composeShown(int slot, const RenderSettings& marks) {
    const RenderMap map = s_.currentRenderMap();
    const ComposedLetter letter = composeLetter(s_.model, {s_.state.currentTypeface, slot, &map, &s_.state.openedCodes,
                                                           systemRenderScene(), marks, false});
    appendInfoLine(s_.ui, describeComposition(slot, map.text(slot), map, letter));
    if (!letter.composed || letter.capture.cell != s_.state.cell()) return;
    // The composed letter is the capture the copy takes, shown as it is.
    storeCapture(s_.model, letter.capture);
    s_.state.rendered.reset();
    drawCapture(s_, true);
    if (letter.cut.any()) appendInfoLine(s_.ui, describeInkCut(slot, map.text(slot), letter.cut, letter.capture.cell));
}

void BatchRunner::runOver(const std::vector<int>& values, const QString& name, bool compose) {
    // The batch shows each glyph and its capture as it goes, so it yields;
    // the guard holds off every other command until its one step is pushed.
    BusyGuard busy(s_.state);
    Controls& ui = s_.ui;
    const int total = int(values.size());
    int done = 0, copied = 0;
    // The whole run is one step: each glyph is planned on top of the ones
    // before it, and the font changes only when the step is pushed.
    FontEdit edit;
    const int typeface = s_.state.currentTypeface;
    // The marks the font has no glyph of come from the render font at the
    // size that matches the typeface.
    const std::optional<RenderSettings> marks = compose ? markSettings() : std::nullopt;
    for (int v : values) {
        // Every glyph is laid out and rendered from its own character, also
        // when the slider already stands on it.
        if (ui.HScroll1->value() == v)
            s_.navigator->selectGlyph();
        else
            ui.HScroll1->setValue(v);
        // A slot the map leaves without a character has nothing drawn for
        // it: it is not copied (the capture on screen is another glyph's).
        if (marks && !s_.currentRenderMap().text(v + 1).isEmpty()) composeShown(v + 1, *marks);
        if (!s_.currentRenderMap().text(v + 1).isEmpty() && transfer_.planCopy(edit)) ++copied;
        setProgress(ui, 100 * ++done / total);
    }
    if (copied == 0 || !s_.history->push(name.arg(copied), std::move(edit), typeface))
        drawBlock(s_);  // nothing changed: the block is shown as it is
    setProgress(ui, 0);
}

}  // namespace gw
