/*
 * Answers record and pixel reads with the file's bytes wherever an edit touched the model, and
 * reads through to the model everywhere else. keep() must run before an edit writes, so that it
 * copies bytes the model has not yet changed. A block is held either as a full 129 x 129 copy or,
 * when the file matches the model, as edges plus a hash, with its pixels reread through a small
 * most-recent-first cache. changes() compares only slots touching something kept against the live
 * model.
 */
#include "edit/FileBaseline.h"

#include <algorithm>
#include <iterator>

#include "model/Bounds.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "rcf/ContentHash.h"

namespace gw {

namespace {
// A held block row is 129 bytes (column 0, then the 128 columns the file holds), so pixel (row,
// col) sits at row * 129 + col.
constexpr int kStride = kBlockSide + 1;  // rows and columns 0..128
// Blocks read back and held at once: a glyph's boxes and a redraw's neighbours.
constexpr size_t kReadBlocksHeld = 16;

QByteArray hashOf(const uint8_t* data, size_t size) {
    ContentHash hash;
    hash.addData(data, size);
    return hash.result();
}
}  // namespace

GlyphRecord FileBaseline::glyph(int typeface, int slot) const {
    const auto kept = records_.find({typeface, slot});
    return kept != records_.end() ? kept->second : model_.glyph(typeface, slot);
}

uint8_t FileBaseline::pixel(int typeface, int block, int row, int col) const {
    const auto kept = blocks_.find({typeface, block});
    if (kept == blocks_.end()) return model_.pixel(typeface, block, row, col);
    if (!FontModel::isPixelIndex(row) || !FontModel::isPixelIndex(col)) return 0;
    const std::vector<uint8_t>* bytes =
        kept->second.copy.empty() ? readBack(kept->first, kept->second) : &kept->second.copy;
    // A null from readBack means the file changed since keep(); reading the model then makes the
    // block show no change.
    return bytes ? (*bytes)[size_t(row * kStride + col)] : model_.pixel(typeface, block, row, col);
}

const std::vector<uint8_t>* FileBaseline::readBack(const Key& key, const KeptBlock& kept) const {
    for (auto it = readBlocks_.begin(); it != readBlocks_.end(); ++it) {
        if (it->first != key) continue;
        // A cache hit moves to the front, so the list stays most recent first and pop_back drops
        // the least recently read block.
        readBlocks_.splice(readBlocks_.begin(), readBlocks_, it);
        return &readBlocks_.front().second;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(kBlockBytes));
    // A failed read or a hash mismatch caches nothing, so a later call asks the file again.
    if (!reader_ || !reader_(key.first, key.second, pixels.data()) ||
        hashOf(pixels.data(), pixels.size()) != kept.fileHash)
        return nullptr;
    // Rebuilds the 129 x 129 layout: row 0 from the first 129 edge bytes, then for each row r the
    // saved column-0 byte edges[129 + r - 1] followed by file row r - 1. For example, row 1 takes
    // edges[129] and then file bytes 0 to 127.
    std::vector<uint8_t> bytes(size_t(kStride * kStride), 0);
    std::copy(kept.edges.begin(), kept.edges.begin() + kStride, bytes.begin());
    for (int row = 1; row < kStride; ++row) {
        bytes[size_t(row * kStride)] = kept.edges[size_t(kStride + row - 1)];
        std::copy(pixels.begin() + (row - 1) * kBlockSide, pixels.begin() + row * kBlockSide,
                  bytes.begin() + row * kStride + 1);
    }
    readBlocks_.emplace_front(key, std::move(bytes));
    if (readBlocks_.size() > kReadBlocksHeld) readBlocks_.pop_back();
    return &readBlocks_.front().second;
}

void FileBaseline::keep(const FontEdit& edit) {
    for (const FontEdit::PixelPatch& p : edit.pixelPatches()) {
        const Key key{p.typeface, p.block};
        // Only the first touch keeps a block: later edits find the model already changed, so
        // keeping again would lose the file's bytes.
        if (blocks_.count(key)) continue;
        std::vector<uint8_t> bytes(size_t(kStride * kStride), 0);
        for (int row = 0; row < kStride; ++row)
            if (const uint8_t* line = model_.blockRow(p.typeface, p.block, row))
                std::copy(line, line + kStride, bytes.begin() + row * kStride);
        // Read back later only if the file holds exactly these pixels now.
        std::vector<uint8_t> file(static_cast<size_t>(kBlockBytes));
        bool asInFile = reader_ && reader_(p.typeface, p.block, file.data());
        // Only columns 1 to 128 of rows 1 to 128 are compared, since the file holds only those;
        // row and column 0 go into edges instead.
        for (int row = 1; asInFile && row < kStride; ++row)
            asInFile = std::equal(file.begin() + (row - 1) * kBlockSide, file.begin() + row * kBlockSide,
                                  bytes.begin() + row * kStride + 1);
        KeptBlock block;
        if (asInFile) {
            block.fileHash = hashOf(file.data(), file.size());
            block.edges.assign(bytes.begin(), bytes.begin() + kStride);
            for (int row = 1; row < kStride; ++row) block.edges.push_back(bytes[size_t(row * kStride)]);
        } else {
            block.copy = std::move(bytes);
        }
        blocks_.emplace(key, std::move(block));
    }
    for (const FontEdit::RecordPatch& r : edit.recordPatches())
        records_.emplace(Key{r.typeface, r.slot}, model_.glyph(r.typeface, r.slot));  // keeps the first
}

void FileBaseline::forget() {
    blocks_.clear();
    records_.clear();
    readBlocks_.clear();
}

void FileBaseline::forgetPixels(int typeface) {
    for (auto it = blocks_.begin(); it != blocks_.end();)
        it = it->first.first == typeface ? blocks_.erase(it) : std::next(it);
    // Cached read-backs of the typeface go as well, so no copy outlives its kept block.
    readBlocks_.remove_if([typeface](const auto& read) { return read.first.first == typeface; });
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
        // A slot is compared when its record is kept or when either box, the file's or the
        // model's, lies in a kept block, so a box that moved into or out of a kept block still
        // counts.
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
