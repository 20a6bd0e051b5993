#include "edit/BatchPlan.h"

#include "edit/CaptureRenderer.h"
#include "edit/CellRules.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

std::vector<BatchGlyph> planBatch(const FontModel& model, const BatchInput& in, FontEdit& edit) {
    std::vector<BatchGlyph> done;
    if (!in.map) return done;
    for (int slot : in.glyphSlots) {
        const QString text = in.map->text(slot);
        if (text.isEmpty()) continue;
        // Laid out from the record as the model holds it, as the window shows it.
        const Capture capture = renderCapture(in.scene, in.settings, text, cellBoxOfGlyph(model, in.typeface, slot));
        const CopyResult copy =
            planCopy(model, {in.typeface, slot, &capture, measuredMarginOf(model, in.typeface, slot)}, edit);
        if (copy.copied) done.push_back({slot, copy});
    }
    return done;
}

}  // namespace gw
