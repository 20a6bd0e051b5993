/*
 * Stores the editor's font tables and keeps every access within their bounds: typeface rows, glyph
 * tables, block positions, pixel blocks, margin rows and a capture grid. Glyph tables, pixel
 * blocks and margin rows are allocated on their first write, so a reader gets zeros (or an unset
 * margin) until then. Pixel blocks sit in one flat vector, typeface-major, at index t *
 * (kLastBlock + 1) + b. Each block is a square of kBlockStride = 129 bytes per side, so row 0 and
 * column 0 have storage too. Callers must not keep pointers from blockRow across writes.
 */
#include "model/FontModel.h"

#include <algorithm>
#include <cstring>

namespace gw {

FontModel::FontModel()
    : typefaces_(kLastTypefaceInfo + 1),
      glyphs_(kLastGlyphTypeface + 1),
      positions_(kLastGlyphTypeface + 1),
      blocks_((kLastPixelTypeface + 1) * (kLastBlock + 1)),
      margins_(kLastGlyphTypeface + 1) {}  // the rows of block positions start as zeros

FontModel::~FontModel() = default;

const TypefaceInfo& FontModel::typeface(int t) const {
    // Out-of-range rows get a reference to this one shared default row, so the call never fails
    // and never hands out a dangling reference.
    static const TypefaceInfo empty;
    return isTypefaceInfoRow(t) ? typefaces_[size_t(t)] : empty;
}

void FontModel::setTypeface(int t, TypefaceInfo info) {
    if (isTypefaceInfoRow(t)) typefaces_[size_t(t)] = std::move(info);
}

GlyphRecord FontModel::glyph(int t, int slot) const {
    // A typeface with no table yet reads as the all-zero record the default constructor builds.
    if (!isGlyphTypeface(t) || !isGlyphSlot(slot) || !glyphs_[size_t(t)]) return GlyphRecord();
    return (*glyphs_[size_t(t)])[size_t(slot)];
}

void FontModel::setGlyph(int t, int slot, const GlyphRecord& record) {
    if (!isGlyphTypeface(t) || !isGlyphSlot(slot)) return;
    auto& table = glyphs_[size_t(t)];
    // The slots not written yet are default records, so they read as all zeros just as before the
    // table existed.
    if (!table) table = std::make_unique<GlyphTable>();
    (*table)[size_t(slot)] = record;
}

bool FontModel::hasGlyphTable(int t) const { return isGlyphTypeface(t) && glyphs_[size_t(t)] != nullptr; }

void FontModel::dropGlyphTable(int t) {
    if (isGlyphTypeface(t)) glyphs_[size_t(t)].reset();
}

void FontModel::dropPixels(int t) {
    if (!isPixelTypeface(t)) return;
    for (int b = 0; b <= kLastBlock; ++b) blocks_[size_t(t * (kLastBlock + 1) + b)].reset();
}

void FontModel::clearMargins(int t) {
    if (isGlyphTypeface(t)) margins_[size_t(t)].reset();
}

int64_t FontModel::blockDataPosition(int t, int b) const {
    return (isGlyphTypeface(t) && isBlock(b)) ? positions_[size_t(t)][size_t(b)] : 0;
}

void FontModel::setBlockDataPosition(int t, int b, int64_t offset) {
    if (isGlyphTypeface(t) && isBlock(b)) positions_[size_t(t)][size_t(b)] = offset;
}

FontModel::Block* FontModel::block(int t, int b) const {
    if (!isPixelTypeface(t) || !isBlock(b)) return nullptr;
    return blocks_[size_t(t * (kLastBlock + 1) + b)].get();
}

// Does no bounds check of its own, so each caller checks t and b first.
FontModel::Block& FontModel::blockForWrite(int t, int b) {
    auto& slot = blocks_[size_t(t * (kLastBlock + 1) + b)];
    if (!slot) {
        slot = std::make_unique<Block>();
        // A new block reads 0 everywhere, rows and columns 0 included, just like a block that has
        // no storage.
        slot->fill(0);
    }
    return *slot;
}

uint8_t FontModel::pixel(int t, int b, int row, int col) const {
    if (!isPixelIndex(row) || !isPixelIndex(col)) return 0;
    const Block* data = block(t, b);
    // Cell (row, col) sits at row * 129 + col; for example, (1, 1) is byte 130.
    return data ? (*data)[size_t(row * kBlockStride + col)] : 0;
}

void FontModel::setPixel(int t, int b, int row, int col, uint8_t grey) {
    if (!isPixelTypeface(t) || !isBlock(b) || !isPixelIndex(row) || !isPixelIndex(col)) return;
    Block* data = block(t, b);
    if (!data) {
        if (grey == 0) return;  // an unallocated block already reads 0
        data = &blockForWrite(t, b);
    }
    (*data)[size_t(row * kBlockStride + col)] = grey;
}

void FontModel::setBlockPixelRun(int t, int b, int first, int count, const uint8_t* src) {
    // `first` is an index into the dense 128-by-128 area and does not count row or column 0.
    if (!isPixelTypeface(t) || !isBlock(b) || first < 0 || count <= 0 || first >= kBlockBytes) return;
    if (count > kBlockBytes - first) count = kBlockBytes - first;
    // Storage is allocated here even when every byte of the run is 0.
    Block& data = blockForWrite(t, b);
    while (count > 0) {
        const int row = first / kBlockSide + 1;
        const int col = first % kBlockSide + 1;
        // Example: first = 127, count = 3 writes row 1, column 128 (run 1), then first = 128 gives
        // row 2, columns 1 and 2 (run 2).
        const int run = std::min(count, kBlockSide - col + 1);  // up to the end of the row
        std::memcpy(&data[size_t(row * kBlockStride + col)], src, size_t(run));
        src += run;
        first += run;
        count -= run;
    }
}

// Packs rows and columns 1..128 into a dense buffer 128 bytes wide, leaving out row and column 0;
// a block with no storage gives zeros.
void FontModel::blockPixels(int t, int b, uint8_t* rowMajor) const {
    const Block* data = block(t, b);
    for (int row = 1; row <= kBlockSide; ++row) {
        uint8_t* dst = rowMajor + (row - 1) * kBlockSide;
        if (data)
            std::memcpy(dst, &(*data)[size_t(row * kBlockStride + 1)], kBlockSide);
        else
            std::memset(dst, 0, kBlockSide);
    }
}


void FontModel::setPixelRow(int t, int b, int row, int col, int count, const uint8_t* src) {
    if (!isPixelTypeface(t) || !isBlock(b) || !isPixelIndex(row) || count <= 0) return;
    // Columns are clipped to 0..128; with col = -3 and count = 10, first = 0 and end = 7, so the
    // source skips 3 bytes and 7 are copied.
    const int first = std::max(col, 0), end = std::min(col + count, kBlockStride);
    if (first >= end) return;
    src += first - col;
    const size_t n = size_t(end - first);
    Block* data = block(t, b);
    if (!data) {
        if (std::all_of(src, src + n, [](uint8_t grey) { return grey == 0; })) return;
        data = &blockForWrite(t, b);
    }
    std::memcpy(data->data() + size_t(row * kBlockStride + first), src, n);
}

const uint8_t* FontModel::blockRow(int t, int b, int row) const {
    if (!isPixelIndex(row)) return nullptr;
    const Block* data = block(t, b);
    // Points at column 0 of the row, so column c is at offset c.
    return data ? data->data() + size_t(row * kBlockStride) : nullptr;
}

std::optional<int> FontModel::margin(int t, int sliderValue) const {
    if (!isGlyphTypeface(t) || !isMarginValue(sliderValue) || !margins_[size_t(t)]) return std::nullopt;
    // A typeface that never had a margin set has no row, so every slider value reads as unset.
    return (*margins_[size_t(t)])[size_t(sliderValue)];
}

void FontModel::setMargin(int t, int sliderValue, int value) {
    if (!isGlyphTypeface(t) || !isMarginValue(sliderValue)) return;
    auto& row = margins_[size_t(t)];
    if (!row) row = std::make_unique<MarginRow>();
    (*row)[size_t(sliderValue)] = value;
}

uint8_t FontModel::capture(int x, int y) const {
    // The grid is indexed [x][y], x first.
    return (isCaptureIndex(x) && isCaptureIndex(y)) ? capture_[size_t(x)][size_t(y)] : 0;
}

void FontModel::setCapture(int x, int y, uint8_t grey) {
    if (isCaptureIndex(x) && isCaptureIndex(y)) capture_[size_t(x)][size_t(y)] = grey;
}

}  // namespace gw
