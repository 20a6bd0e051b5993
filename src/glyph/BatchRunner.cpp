/*
 * Builds a BatchChoice for one of three batches (the ticked ranges, every mapped slot, or only
 * mapped slots drawing a new letter) and hands it to run. run checks the editor's state, narrows
 * the choice by the "Slots" field and turns it into slider values through batchSlots. It then
 * passes them, with the render map and settings, to gw::runBatch under a BusyGuard. A per-glyph
 * callback shows each glyph, stores and draws its capture, reports each copy and advances the
 * progress bar, and the whole batch becomes one history step named with the number of glyphs
 * copied.
 */
#include "glyph/BatchRunner.h"

#include <QScrollBar>

#include "edit/Batch.h"
#include "edit/LetterComposer.h"
#include "edit/MappedSlots.h"
#include "edit/SizeMatch.h"
#include "edit/SlotList.h"
#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "editor/WindowWalkCallbacks.h"
#include "glyph/GlyphRenderer.h"
#include "glyph/GlyphTransfer.h"

namespace gw {

bool BatchRunner::runBatch() {
    BatchChoice choice;
    choice.from = BatchChoice::From::Ranges;
    // The ticked ranges are copied, so a change to them during the yielding batch does not alter
    // this run.
    choice.ranges = s_.state.ranges;
    return run(choice, QStringLiteral("Batch (%1 glyphs)"));
}

bool BatchRunner::runMappedBatch() {
    BatchChoice choice;
    choice.from = BatchChoice::From::Map;
    return run(choice, QStringLiteral("Batch Mapped Slots (%1 glyphs)"));
}

bool BatchRunner::runNewLettersBatch() {
    BatchChoice choice;
    choice.from = BatchChoice::From::Map;
    choice.newLettersOnly = true;
    return run(choice, QStringLiteral("Batch New Letters (%1 glyphs)"),
               QStringLiteral("No new letters: every mapped slot draws the character it held."));
}

// False when busy, with no font, with no glyph table, with a Slots field that does not parse, or
// with an empty selection when `none` is given. Otherwise true, even when nothing was copied.
bool BatchRunner::run(BatchChoice& choice, const QString& name, const QString& none) {
    if (s_.state.busy || !s_.state.modelLoaded) return false;
    if (!s_.model.hasGlyphTable(s_.state.currentTypeface)) {
        s_.prompter.message(describeNoGlyphTable(s_.state.currentTypeface));
        return false;
    }
    // A blank Slots field leaves onlySlots untouched, so every slot the choice yields is kept.
    if (!s_.state.batchSlots.trimmed().isEmpty()) {
        QString error;
        const std::optional<std::vector<int>> only =
            parseGlyphSlots(s_.state.batchSlots, QStringLiteral("Slots"), error);
        if (!only) {
            s_.prompter.message(error);
            return false;
        }
        choice.onlySlots = *only;
    }
    const RenderMap map = s_.currentRenderMap();
    // Mapped slots the slider does not reach are named, not dropped.
    if (choice.from == BatchChoice::From::Map) {
        const QString beyond = describeBeyondReach(map, s_.ui.HScroll1->maximum());
        if (!beyond.isEmpty()) appendInfoLine(s_.ui, beyond);
    }
    BatchInput input;
    input.typeface = s_.state.currentTypeface;
    // Only values between the slider's minimum and maximum can be chosen.
    input.glyphSlots = batchSlots(choice, map, s_.state.openedCodes, input.typeface, s_.ui.HScroll1->minimum(),
                                  s_.ui.HScroll1->maximum());
    // With an empty `none` an empty selection still runs; nothing is copied and the block is
    // simply redrawn.
    if (input.glyphSlots.empty() && !none.isEmpty()) {
        appendInfoLine(s_.ui, none);
        return false;
    }
    // input keeps pointers to the local map and to openedCodes, so both must stay alive until
    // gw::runBatch returns.
    input.map = &map;
    input.opened = &s_.state.openedCodes;
    input.scene = renderer_.scene();
    input.settings = s_.state.render;
    input.yield = &s_.yieldHook;
    // New letters composed from the typeface's own base glyphs, unless
    // Translate, "Render New Letters &Whole" is ticked for the typeface.
    if (choice.newLettersOnly && s_.state.composeNewLetters) {
        ComposeSetup composing{input.typeface, &map, &s_.state.openedCodes, input.scene, input.settings, false};
        // When no matching pixel size is found, composing keeps the markSettings it was built
        // with.
        const std::optional<SizeMatch> match =
            matchedPixelSize(s_.model, input.typeface, map, s_.state.openedCodes, input.scene, input.settings);
        if (match) composing.markSettings = withPixelSize(input.scene, input.settings, match->pixelSize);
        input.captureFor = composingHook(s_.model, composing, [this](int slot, const QString& note) {
            appendInfoLine(s_.ui, QStringLiteral("Slot %1: %2").arg(slot).arg(note));
        });
    }

    // The batch shows each glyph and its capture as it goes, so it yields;
    // the guard holds off every other command until its one step is pushed.
    BusyGuard busy(s_.state);
    BatchRun batch = gw::runBatch(s_.model, input, [&](const BatchGlyph& glyph, int done, int total) {
        s_.navigator->showBatchGlyph(glyph.slot);
        if (glyph.capture) {
            // The capture view shows what was copied, as "Render NewGlyph" would.
            storeCapture(s_.model, *glyph.capture);
            s_.state.rendered = EditorState::RenderedLetter{glyph.text, glyph.ink, glyph.fallbackNote};
            drawCapture(s_);
        }
        if (glyph.copied) reportCopy(s_.ui, map, glyph.slot, glyph.copy, glyph.cut, glyph.cell, glyph.text,
                                     glyph.fallbackNote);
        // For example, 3 of 12 glyphs done sets the bar to 25.
        setProgress(s_.ui, 100 * done / total);
        s_.yield();
    });
    const int copied = int(batch.copied.size());
    // The short-circuit skips push when nothing was copied. If no step is pushed, no history
    // announcement redraws the views, so the block is drawn here.
    if (copied == 0 || !s_.history->push(name.arg(copied), std::move(batch.edit), input.typeface))
        drawBlock(s_);  // nothing changed: the block is shown as it is
    setProgress(s_.ui, 0);
    return true;
}

}  // namespace gw
