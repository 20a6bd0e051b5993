/*
 * Fills each typeface's margin table from its glyphs' own cells, one slider value at a time.
 */
#include "edit/MarginScan.h"

#include <algorithm>

#include "edit/CellRules.h"
#include "model/Bounds.h"
#include "model/FontModel.h"

namespace gw {

void measureMargin(FontModel& model, int typeface, int sliderValue) {
    if (!model.hasGlyphTable(typeface)) return;
    const int slot = sliderValue + 1;
    const GlyphRecord record = model.glyph(typeface, slot);
    // The record's block number counts from 0 while rightMargin takes it from 1; a negative margin
    // leaves the entry as it is.
    const int margin = rightMargin(model, typeface, record.blockNumber() + 1, cellBoxOfRecord(record));
    if (margin >= 0) model.setMargin(typeface, sliderValue, margin);
}

void scanMargins(FontModel& model, int typefaces, int sliderMinimum, int sliderMaximum,
                 const MarginScanObserver& observer) {
    const int first = std::max(sliderMinimum, 0), last = std::min(sliderMaximum, kLastMarginValue);
    const int perTypeface = std::max(last - first + 1, 0);
    const int total = typefaces * perTypeface;
    int done = 0;
    for (int t = 1; t <= typefaces; ++t) {
        model.clearMargins(t);
        for (int v = first; v <= last; ++v) {
            measureMargin(model, t, v);
            // done counts every value, those of typefaces without a glyph table too, so the last
            // call has done equal to total.
            if (observer) observer(t, v, ++done, total);
        }
    }
}

}  // namespace gw
