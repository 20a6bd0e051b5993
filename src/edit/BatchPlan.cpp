/*
 * Plans a batch of glyph copies into one FontEdit. For each listed slot whose map text is not
 * empty, a new letter may be composed from base glyphs and a mark, and any other slot is rendered
 * through renderCapture; either capture then goes to planCopy with the slot's copy margin.
 * planBatch owns the loop and picks the path, while renderOne does a plain render and gathers the
 * ink cut, cell and fallback note. Results keep the order of glyphSlots, and a slot whose copy is
 * not made adds nothing.
 */
#include "edit/BatchPlan.h"

#include "edit/CaptureRenderer.h"
#include "edit/CellRules.h"
#include "edit/LetterComposer.h"
#include "edit/NewLetters.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

namespace {

// The slot rendered from its character and copied; slot 0 when not copied.
BatchGlyph renderOne(const FontModel& model, const BatchInput& in, const LetterCheck& check, int slot, int margin,
                     FontEdit& edit) {
    const QString text = in.map->text(slot);
    // Laid out from the record as the model holds it, as the window shows it.
    const Capture capture = renderCapture(in.scene, in.settings, text, cellBoxOfGlyph(model, in.typeface, slot));
    // The capture is passed by address and lives on this stack frame until planCopy returns.
    const CopyResult copy = planCopy(model, {in.typeface, slot, &capture, margin}, edit);
    // A default BatchGlyph has slot 0, which planBatch reads as "nothing copied".
    if (!copy.copied) return BatchGlyph{};
    const QString drawnFrom = check.fallbackFamily(text);
    BatchGlyph glyph;
    glyph.slot = slot;
    glyph.copy = copy;
    // The ink box of the text, set against the capture's cell, gives what the cell cuts off the
    // drawn letter.
    glyph.cut = inkCutBy(check.inkBox(text), capture.cell);
    glyph.cell = capture.cell;
    // An empty family name means the render font drew the text itself, so no note is added.
    if (!drawnFrom.isEmpty()) glyph.fallbackNote = check.describeFallback(text, drawnFrom);
    return glyph;
}

}  // namespace

// Every planCopy call in the loop writes into the same edit, one slot after another.
std::vector<BatchGlyph> planBatch(const FontModel& model, const BatchInput& in, FontEdit& edit) {
    std::vector<BatchGlyph> done;
    // Without a map or a glyph table for the typeface, nothing is planned and the result is empty.
    if (!in.map || !model.hasGlyphTable(in.typeface)) return done;
    // The check is built once per batch from the shared scene and settings and is reused for every
    // slot.
    const LetterCheck check(in.scene, in.settings);
    for (int slot : in.glyphSlots) {
        const QString text = in.map->text(slot);
        if (text.isEmpty()) continue;
        // The margin is taken before the path is chosen, so a composed and a rendered letter in
        // the same slot get the same margin.
        const int margin = copyMarginOf(model, in.typeface, slot, in.map, in.opened);
        // Composing needs all three: the compose switch, the opened codes, and a slot that is new
        // against them; any other slot takes the plain render below.
        if (in.compose && in.opened && isNewLetter(*in.opened, *in.map, in.typeface, slot)) {
            const ComposedLetter letter = composeLetter(
                model, {in.typeface, slot, in.map, in.opened, in.scene, in.markSettings, in.growCells});
            if (letter.composed) {
                const CopyResult copy = planCopy(model, {in.typeface, slot, &letter.capture, margin}, edit);
                // A composed letter whose copy is refused is skipped, not rendered instead.
                if (!copy.copied) continue;
                BatchGlyph glyph;
                glyph.slot = slot;
                glyph.copy = copy;
                glyph.cut = letter.cut;
                glyph.cell = letter.capture.cell;
                glyph.composeNote = describeComposition(slot, text, *in.map, letter);
                glyph.composed = true;
                done.push_back(glyph);
                continue;
            }
            // Rendered as without composing, and named.
            BatchGlyph glyph = renderOne(model, in, check, slot, margin, edit);
            // The compose note stays on a rendered fallback, so it tells why the letter was not
            // composed.
            if (glyph.slot == 0) continue;
            glyph.composeNote = describeComposition(slot, text, *in.map, letter);
            done.push_back(glyph);
            continue;
        }
        BatchGlyph glyph = renderOne(model, in, check, slot, margin, edit);
        if (glyph.slot != 0) done.push_back(glyph);
    }
    return done;
}

}  // namespace gw
