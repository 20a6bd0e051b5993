#include "edit/FileBaseline.h"

#include <algorithm>
#include <iterator>

#include "model/Bounds.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

namespace {
constexpr int kStride = kBlockSide + 1;  // rows and columns 0..128
}

GlyphRecord FileBaseline::glyph(int typeface, int slot) const {
    const auto kept = records_.find({typeface, slot});
    return kept != records_.end() ? kept->second : model_.glyph(typeface, slot);
}

uint8_t FileBaseline::pixel(int typeface, int block, int row, int col) const {
    const auto kept = blocks_.find({typeface, block});
    if (kept == blocks_.end()) return model_.pixel(typeface, block, row, col);
    if (!FontModel::isPixelIndex(row) || !FontModel::isPixelIndex(col)) return 0;
    return kept->second[size_t(row * kStride + col)];
}

void FileBaseline::keep(const FontEdit& edit) {
    for (const FontEdit::PixelPatch& p : edit.pixelPatches()) {
        const Key key{p.typeface, p.block};
        if (blocks_.count(key)) continue;
        std::vector<uint8_t> bytes(size_t(kStride * kStride), 0);
        for (int row = 0; row < kStride; ++row)
            if (const uint8_t* line = model_.blockRow(p.typeface, p.block, row))
                std::copy(line, line + kStride, bytes.begin() + row * kStride);
        blocks_.emplace(key, std::move(bytes));
    }
    for (const FontEdit::RecordPatch& r : edit.recordPatches())
        records_.emplace(Key{r.typeface, r.slot}, model_.glyph(r.typeface, r.slot));  // keeps the first
}

void FileBaseline::forget() {
    blocks_.clear();
    records_.clear();
}

void FileBaseline::forgetPixels(int typeface) {
    for (auto it = blocks_.begin(); it != blocks_.end();)
        it = it->first.first == typeface ? blocks_.erase(it) : std::next(it);
}

std::vector<GlyphChange> FileBaseline::changes(int typefaces, int lastSlot) const {
    std::vector<GlyphChange> all;
    for (int t = 1; t <= typefaces; ++t) {
        std::vector<GlyphChange> some = changesOf(t, lastSlot);
        std::move(some.begin(), some.end(), std::back_inserter(all));
    }
    return all;
}

std::vector<GlyphChange> FileBaseline::changesOf(int t, int lastSlot) const {
    // A slot differs only when its record is kept or one of its boxes lies in
    // a kept block; a typeface with nothing kept has none.
    std::vector<GlyphChange> found;
    const auto blocks = blocks_.lower_bound({t, 0});
    const auto records = records_.lower_bound({t, 0});
    const bool anyBlock = blocks != blocks_.end() && blocks->first.first == t;
    const bool anyRecord = records != records_.end() && records->first.first == t;
    if (!anyBlock && !anyRecord) return found;
    const ModelState now(model_);
    for (int slot = 1; slot <= std::min(lastSlot, kLastGlyphSlot); ++slot) {
        const bool recordKept = records_.count({t, slot}) > 0;
        const GlyphBox a = glyphBoxOf(glyph(t, slot)), b = glyphBoxOf(model_.glyph(t, slot));
        const bool blockKept =
            (!a.isEmpty() && blocks_.count({t, a.block})) || (!b.isEmpty() && blocks_.count({t, b.block}));
        if (!recordKept && !blockKept) continue;
        GlyphChange c = compareGlyph(*this, now, t, slot);
        if (c.what) found.push_back(std::move(c));
    }
    return found;
}

}  // namespace gw
