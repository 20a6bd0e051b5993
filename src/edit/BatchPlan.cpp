#include "edit/BatchPlan.h"

#include "edit/CaptureRenderer.h"
#include "edit/CellRules.h"
#include "edit/NewLetters.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

std::vector<BatchGlyph> planBatch(const FontModel& model, const BatchInput& in, FontEdit& edit) {
    std::vector<BatchGlyph> done;
    if (!in.map) return done;
    const LetterCheck check(in.scene, in.settings);
    for (int slot : in.glyphSlots) {
        const QString text = in.map->text(slot);
        if (text.isEmpty()) continue;
        // Laid out from the record as the model holds it, as the window shows it.
        const Capture capture = renderCapture(in.scene, in.settings, text, cellBoxOfGlyph(model, in.typeface, slot));
        const CopyResult copy =
            planCopy(model, {in.typeface, slot, &capture, copyMarginOf(model, in.typeface, slot, in.map, in.opened)}, edit);
        if (!copy.copied) continue;
        const QString drawnFrom = check.fallbackFamily(text);
        done.push_back({slot, copy, inkCutBy(check.inkBox(text), capture.cell), capture.cell,
                        drawnFrom.isEmpty() ? QString() : check.describeFallback(text, drawnFrom)});
    }
    return done;
}

}  // namespace gw
