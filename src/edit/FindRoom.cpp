#include "edit/FindRoom.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "edit/MappedSlots.h"
#include "model/FontModel.h"

namespace gw {

namespace {

constexpr int kGap = 1;  // free pixels kept between a placed box and every other box

// Which pixels of one block boxes cover, with a summed-area table over them, so
// that asking whether a rectangle is free costs four reads whatever its size.
class BlockSpace {
public:
    BlockSpace() : taken_(size_t(kBlockSide) * kBlockSide, 0), sums_(size_t(kStride) * kStride, 0) {}

    void clear() { std::fill(taken_.begin(), taken_.end(), uint8_t(0)); }

    // Marks the part of the box that lies in the block.
    void occupy(const GlyphPlacement& box) {
        const BlockArea a = box.areaInBlock();
        for (int r = a.top; r < a.bottom; ++r)
            for (int c = a.left; c < a.right; ++c) taken_[size_t(r * kBlockSide + c)] = 1;
    }

    // Call after the last occupy() and before free().
    void sum() {
        for (int r = 0; r < kBlockSide; ++r) {
            int32_t row = 0;
            for (int c = 0; c < kBlockSide; ++c) {
                row += taken_[size_t(r * kBlockSide + c)];
                sums_[size_t((r + 1) * kStride + c + 1)] = sums_[size_t(r * kStride + c + 1)] + row;
            }
        }
    }

    // True when the box and a gap of kGap around it (inside the block) touch no covered pixel.
    bool free(int left, int top, int width, int height) const {
        const int c0 = std::max(left - kGap, 0), c1 = std::min(left + width + kGap, kBlockSide);
        const int r0 = std::max(top - kGap, 0), r1 = std::min(top + height + kGap, kBlockSide);
        return at(r1, c1) - at(r0, c1) - at(r1, c0) + at(r0, c0) == 0;
    }

private:
    static constexpr int kStride = kBlockSide + 1;
    int32_t at(int r, int c) const { return sums_[size_t(r * kStride + c)]; }

    std::vector<uint8_t> taken_;   // row after row
    std::vector<int32_t> sums_;    // [r][c]: covered pixels in rows < r, columns < c
};

// Blocks 1..n of the typeface that boxes may lie in.
int usableBlocks(const FontModel& model, int typeface) {
    return std::clamp(int(model.typeface(typeface).blockCount), 0, kLastBlock);
}

bool liesInBlock(const GlyphRecord& r) {
    return r.width() > 0 && r.height() > 0 && r.placement().insideBlock();
}

bool inked(const FontModel& model, int typeface, int block, const GlyphRecord& r) {
    for (int y = 0; y < r.height(); ++y) {
        const uint8_t* row = model.blockRow(typeface, block, r.top() + 1 + y);  // the store counts from 1
        if (!row) continue;
        for (int x = 0; x < r.width(); ++x)
            if (row[r.left() + 1 + x] != 0) return true;
    }
    return false;
}

RoomPlan refusal(const QString& why) {
    RoomPlan plan;
    plan.outcome = RoomPlan::Outcome::Refused;
    plan.message = why;
    return plan;
}

}  // namespace

std::optional<GlyphSize> typicalGlyphSize(const FontModel& model, int typeface) {
    const int blocks = usableBlocks(model, typeface);
    std::set<std::tuple<int, int32_t, int32_t, int32_t, int32_t>> seen;
    std::map<int32_t, int> heights;  // height -> how many glyphs have it
    GlyphSize size;
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        const GlyphRecord r = model.glyph(typeface, k);
        const int block = r.blockNumber() + 1;
        if (block > blocks || !liesInBlock(r)) continue;
        if (!seen.insert({block, r.left(), r.top(), r.width(), r.height()}).second) continue;
        if (!inked(model, typeface, block, r)) continue;
        size.width = std::max(size.width, int(r.width()));
        ++heights[r.height()];
    }
    if (heights.empty()) return std::nullopt;
    int most = 0;
    for (const auto& [height, count] : heights)  // ascending: an equal count later is a taller height
        if (count >= most) {
            most = count;
            size.height = height;
        }
    return size;
}

RoomPlan findRoom(const FontModel& model, const RoomRequest& request) {
    const int t = request.typeface;
    const int blocks = FontModel::isGlyphTypeface(t) && t >= 1 ? usableBlocks(model, t) : 0;
    if (blocks < 1) return refusal(QStringLiteral("Typeface %1 has no blocks to find room in.").arg(t));
    // Its records would be the model's invention: the file has none to write.
    if (!model.hasGlyphTable(t)) return refusal(describeNoGlyphTable(t));
    if (request.glyphSlots.empty()) return refusal(QStringLiteral("No slot was given to find room for."));
    std::vector<bool> given(kFileGlyphSlots + 1, false);
    for (int k : request.glyphSlots) {
        if (k < 1 || k > kFileGlyphSlots)
            return refusal(QStringLiteral("Slot %1 is not one of the glyph table's slots 1 to %2.")
                               .arg(k)
                               .arg(kFileGlyphSlots));
        if (given[size_t(k)]) return refusal(QStringLiteral("Slot %1 is given twice.").arg(k));
        given[size_t(k)] = true;
    }

    RoomPlan plan;
    plan.width = request.width;
    plan.height = request.height;
    if (request.sizes.empty() && (plan.width == 0 || plan.height == 0)) {
        const std::optional<GlyphSize> typical = typicalGlyphSize(model, t);
        if (!typical)
            return refusal(QStringLiteral("Typeface %1 has no glyph to take the size of the box from: give a width "
                                          "and a height.")
                               .arg(t));
        if (plan.width == 0) plan.width = typical->width;
        if (plan.height == 0) plan.height = typical->height;
    }
    if (request.sizes.empty() && (plan.width < 1 || plan.width > kBlockSide || plan.height < 1 || plan.height > kBlockSide))
        return refusal(QStringLiteral("A box of %1 x %2 pixels does not fit in a block of %3 x %3.")
                           .arg(plan.width)
                           .arg(plan.height)
                           .arg(kBlockSide));

    // The size of each slot's box: its own, or the one size of the request.
    std::vector<GlyphSize> sizes(request.glyphSlots.size(), GlyphSize{plan.width, plan.height});
    if (!request.sizes.empty()) {
        if (request.sizes.size() != request.glyphSlots.size())
            return refusal(QStringLiteral("Every slot needs its own size."));
        sizes = request.sizes;
        for (size_t i = 0; i < sizes.size(); ++i)
            if (sizes[i].width < 1 || sizes[i].width > kBlockSide || sizes[i].height < 1 || sizes[i].height > kBlockSide)
                return refusal(QStringLiteral("A box of %1 x %2 pixels for slot %3 does not fit in a block of %4 x %4.")
                                   .arg(sizes[i].width)
                                   .arg(sizes[i].height)
                                   .arg(request.glyphSlots[i])
                                   .arg(kBlockSide));
    }

    // Every box the typeface has now, by block (0-based, as stored), and the
    // boxes placed so far (1-based block, as PlacedBox numbers them).
    std::vector<std::vector<GlyphRecord>> obstacles(static_cast<size_t>(blocks));
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        const GlyphRecord r = model.glyph(t, k);
        if (r.width() > 0 && r.height() > 0 && r.blockNumber() < blocks)
            obstacles[r.blockNumber()].push_back(r);
    }

    // A cell lies on blank pixels only: ink outside every box is taken too
    // (stray dots and the remains of old glyphs), so a new cell and its gap
    // never hold anything but zeros before the letter is drawn.
    BlockSpace space;
    int block = 0, next = 0;
    const auto enterBlock = [&](int b) {
        block = b;
        next = 0;
        space.clear();
        for (const GlyphRecord& r : obstacles[size_t(b - 1)]) space.occupy(r.placement());
        for (int row = 1; row <= kBlockSide; ++row) {
            const uint8_t* pixels = model.blockRow(t, b, row);
            if (!pixels) continue;
            for (int col = 1; col <= kBlockSide; ++col)
                if (pixels[col] != 0) space.occupy(GlyphPlacement{col - 1, row - 1, 1, 1});
        }
        for (const PlacedBox& placed : plan.boxes)
            if (placed.block == b)
                space.occupy(placed.placement);
        space.sum();
    };
    const auto noRoom = [&](size_t i) {
        plan.outcome = RoomPlan::Outcome::NoRoom;
        const GlyphSize size = sizes[i];
        if (!request.sizes.empty() && i > 0) {
            // Boxes of many sizes: the size is the one that found no room.
            plan.message = QStringLiteral("No room: the blocks of typeface %1 have room for %2 of the %3 boxes, so "
                                          "slot %4 has none for its %5 x %6 pixels. Nothing was changed.")
                               .arg(t)
                               .arg(i)
                               .arg(request.glyphSlots.size())
                               .arg(request.glyphSlots[i])
                               .arg(size.width)
                               .arg(size.height);
            plan.boxes.clear();
            return plan;
        }
        plan.message =
            i == 0 ? QStringLiteral("No room: no block of typeface %1 has %2 x %3 pixels free with a "
                                    "1-pixel gap around them. Nothing was changed.")
                         .arg(t)
                         .arg(size.width)
                         .arg(size.height)
                   : QStringLiteral("No room: the blocks of typeface %1 have room for %2 of the %3 boxes of "
                                    "%4 x %5 pixels, so slot %6 has none. Nothing was changed.")
                         .arg(t)
                         .arg(i)
                         .arg(request.glyphSlots.size())
                         .arg(size.width)
                         .arg(size.height)
                         .arg(request.glyphSlots[i]);
        plan.boxes.clear();
        return plan;
    };

    // With one size for every box, space only fills up, so a position that
    // did not fit never will: the search goes on from where the last box
    // went, and a block once passed is not looked at again. Boxes of their
    // own sizes each search from the first block.
    const bool oneSize = request.sizes.empty();
    enterBlock(1);
    for (size_t i = 0; i < request.glyphSlots.size(); ++i) {
        const GlyphSize size = sizes[i];
        const int columns = kBlockSide - size.width + 1, rows = kBlockSide - size.height + 1;
        const int positions = columns * rows;
        if (!oneSize && block != 1) enterBlock(1);
        if (!oneSize) next = 0;
        bool found = false;
        while (!found) {
            for (; next < positions; ++next) {
                const int left = next % columns, top = next / columns;
                if (!space.free(left, top, size.width, size.height)) continue;
                plan.boxes.push_back({request.glyphSlots[i], block, {left, top, size.width, size.height}});
                space.occupy(plan.boxes.back().placement);
                space.sum();
                ++next;
                found = true;
                break;
            }
            if (found) break;
            if (block == blocks) return noRoom(i);
            enterBlock(block + 1);
        }
    }
    plan.outcome = RoomPlan::Outcome::Placed;
    return plan;
}

GlyphRecord recordWithBox(GlyphRecord record, const PlacedBox& box) {
    record.setBlockNumber(uint8_t(box.block - 1));
    record.setPlacement(box.placement.left, box.placement.top, box.placement.width, box.placement.height);
    return record;
}

FontEdit roomEdit(const FontModel& model, int typeface, const RoomPlan& plan) {
    FontEdit edit;
    if (!plan.placed() || !model.hasGlyphTable(typeface)) return edit;
    for (const PlacedBox& box : plan.boxes)
        edit.writeGlyph(model, typeface, box.slot, recordWithBox(model.glyph(typeface, box.slot), box));
    return edit;
}

}  // namespace gw
