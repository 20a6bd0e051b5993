/*
 * Finds blank glyph boxes in slots the slider cannot reach and points all of them at the smallest
 * one, building a FontEdit without touching the model. blankBoxInBlock accepts a record whose box
 * lies inside a block the typeface has and holds only zero bytes. reclaimUnreachable collects
 * those slots and rewrites their block and placement.
 */
#include "edit/ReclaimUnreachable.h"

#include <algorithm>
#include <vector>

#include "model/FontModel.h"

namespace gw {

namespace {

bool blankBoxInBlock(const FontModel& model, int typeface, const GlyphRecord& r) {
    // A block number past this clamped count counts as outside the typeface.
    const int blocks = std::clamp(int(model.typeface(typeface).blockCount), 0, kLastBlock);
    if (r.width() <= 0 || r.height() <= 0 || !r.placement().insideBlock() || r.blockNumber() + 1 > blocks) return false;
    for (int y = 0; y < r.height(); ++y) {
        // Rows and columns are read with a +1 offset on top and left. A row the model does not
        // return counts as blank.
        const uint8_t* row = model.blockRow(typeface, r.blockNumber() + 1, r.top() + 1 + y);
        if (!row) continue;
        for (int x = 0; x < r.width(); ++x)
            if (row[r.left() + 1 + x] != 0) return false;
    }
    return true;
}

}  // namespace

FontEdit reclaimUnreachable(const FontModel& model, int typeface, int sliderMaximum, int& reclaimed) {
    reclaimed = 0;
    FontEdit edit;
    if (!FontModel::isGlyphTypeface(typeface) || !model.hasGlyphTable(typeface)) return edit;
    std::vector<int> slots;
    // Slots up to sliderMaximum + 1 are left alone. The max with 1 keeps the start at slot 1 when
    // the maximum is negative.
    for (int slot = std::max(sliderMaximum + 2, 1); slot <= kFileGlyphSlots; ++slot)
        if (blankBoxInBlock(model, typeface, model.glyph(typeface, slot))) slots.push_back(slot);
    // With fewer than two blank boxes there is nothing to share.
    if (slots.size() < 2) return edit;
    // The smallest box keeps its place; the others share it.
    const auto area = [&](int slot) {
        const GlyphRecord r = model.glyph(typeface, slot);
        return int64_t(r.width()) * r.height();
    };
    // min_element returns the first of equal areas, so on a tie the lowest slot's box is kept.
    const int keeper = *std::min_element(slots.begin(), slots.end(), [&](int a, int b) { return area(a) < area(b); });
    const GlyphRecord kept = model.glyph(typeface, keeper);
    for (int slot : slots) {
        GlyphRecord r = model.glyph(typeface, slot);
        // Slots already pointing at the kept box, the keeper included, are neither rewritten nor
        // counted.
        if (r.blockNumber() == kept.blockNumber() && r.left() == kept.left() && r.top() == kept.top() &&
            r.width() == kept.width() && r.height() == kept.height())
            continue;
        r.setBlockNumber(kept.blockNumber());
        r.setPlacement(kept.left(), kept.top(), kept.width(), kept.height());
        edit.writeGlyph(model, typeface, slot, r);
        ++reclaimed;
    }
    return edit;
}

}  // namespace gw
