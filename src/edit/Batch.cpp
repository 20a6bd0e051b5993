/*
 * Chooses a batch's slots, then renders and copies them one after another. batchSlots gathers
 * candidates from the ticked ranges or the mapped slots and narrows them to new letters and to the
 * listed slots. runBatch builds each glyph from a supplied or rendered capture and plans every
 * copy into one shared FontEdit. It yields between stages and reports every slot to the observer.
 */
#include "edit/Batch.h"

#include <algorithm>

#include "edit/CaptureRenderer.h"
#include "edit/MappedSlots.h"
#include "edit/NewLetters.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

std::vector<int> batchSlots(const BatchChoice& choice, const RenderMap& map, const OpenedCodes& opened, int typeface,
                            int sliderMinimum, int sliderMaximum) {
    std::vector<int> candidates;
    if (choice.from == BatchChoice::From::Ranges) {
        // Slider value v stands for slot v + 1, so value 16 gives slot 17; values below the
        // slider's minimum are dropped.
        for (int v : rangeSliderValues(choice.ranges, sliderMaximum))
            if (v >= sliderMinimum) candidates.push_back(v + 1);
    } else {
        candidates = mappedSlotsInReach(map, sliderMinimum, sliderMaximum);
    }
    if (choice.newLettersOnly) candidates = newLetterSlots(opened, map, typeface, candidates);
    if (choice.onlySlots.empty()) return candidates;
    std::vector<int> chosen;
    for (int slot : candidates)
        if (std::binary_search(choice.onlySlots.begin(), choice.onlySlots.end(), slot)) chosen.push_back(slot);
    return chosen;
}

BatchRun runBatch(const FontModel& model, const BatchInput& in, const BatchObserver& observer) {
    BatchRun run;
    const int total = int(in.glyphSlots.size());
    // The letter check is built once and used for every glyph.
    const LetterCheck check(in.scene, in.settings);
    int done = 0;
    const auto yield = [&] {
        if (in.yield) in.yield->yieldChecked();
    };
    for (int slot : in.glyphSlots) {
        BatchGlyph glyph;
        glyph.slot = slot;
        glyph.text = in.map ? in.map->text(slot) : QString();
        Capture capture;
        // Without a map, or for an unmapped slot, the text is empty: nothing is drawn and the
        // glyph reaches the observer with copied false.
        if (!glyph.text.isEmpty()) {
            // Laid out from the record as the model holds it, as the window shows it.
            glyph.cell = cellBoxOfGlyph(model, in.typeface, slot);
            std::optional<SlotCapture> supplied;
            if (in.captureFor) supplied = in.captureFor(slot, glyph.text, glyph.cell);
            yield();
            if (supplied) {
                capture = std::move(supplied->capture);
                glyph.cut = supplied->cut;
                glyph.fallbackNote = supplied->note;
            } else {
                capture = renderCapture(in.scene, in.settings, glyph.text, glyph.cell);
                yield();
                glyph.ink = check.inkBox(glyph.text);
                yield();
                glyph.cut = inkCutBy(glyph.ink, glyph.cell);
                const QString drawnFrom = check.fallbackFamily(glyph.text);
                if (!drawnFrom.isEmpty()) glyph.fallbackNote = check.describeFallback(glyph.text, drawnFrom);
            }
            const int margin = copyMarginOf(model, in.typeface, slot, in.map, in.opened);
            // Passing run.edit plans each copy on top of the copies already planned in this batch.
            glyph.copy = planCopy(model, {in.typeface, slot, &capture, margin}, run.edit);
            glyph.copied = glyph.copy.copied;
            glyph.capture = &capture;
        }
        // done counts every slot, copied or not; for example, the third of ten slots gives done 3
        // and total 10.
        if (observer) observer(glyph, ++done, total);
        // capture is local to this iteration, so the pointer is cleared before a glyph is kept in
        // run.copied.
        glyph.capture = nullptr;
        if (glyph.copied) run.copied.push_back(std::move(glyph));
    }
    return run;
}

}  // namespace gw
