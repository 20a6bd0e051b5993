#include "edit/MarginScan.h"

#include <algorithm>

#include "model/Bounds.h"
#include "model/FontModel.h"

namespace gw {

void measureMargin(FontModel& model, int typeface, int sliderValue) {
    if (!model.hasGlyphTable(typeface)) return;
    const int slot = sliderValue + 1;
    const GlyphRecord record = model.glyph(typeface, slot);
    const int margin = rightMargin(model, typeface, record.blockNumber() + 1, cellBoxOfRecord(record));
    if (margin >= 0) model.setMargin(typeface, sliderValue, margin);
}

MarginScanOrder marginScanOrder(const RangeBoxes& ranges, int sliderMinimum, int sliderMaximum) {
    MarginScanOrder order;
    order.shown = rangeSliderValues(ranges, sliderMaximum);
    const int last = std::min(sliderMaximum, kLastMarginValue);
    for (int v = std::max(sliderMinimum, 0); v <= last; ++v)
        if (v < kFirstRangeSliderValue || v > kLastRangeSliderValue) order.others.push_back(v);
    return order;
}

void scanMargins(FontModel& model, int typefaces, const RangeBoxes& ranges, int sliderMinimum, int sliderMaximum) {
    const MarginScanOrder order = marginScanOrder(ranges, sliderMinimum, sliderMaximum);
    for (int t = 1; t <= typefaces; ++t) {
        model.clearMargins(t);
        for (int v : order.shown) measureMargin(model, t, v);
        for (int v : order.others) measureMargin(model, t, v);
    }
}

}  // namespace gw
