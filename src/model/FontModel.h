#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Bounds.h"
#include "model/GlyphRecord.h"

namespace gw {

struct TypefaceInfo {
    std::string name;     // one character per file byte
    std::string details;  // one character per file byte
    int16_t blockCount = 0;
};

// The editor's in-memory font: fixed-bound tables that are never cleared.
// Storage is allocated on demand per typeface and block; every cell that was
// never written reads 0 (unset for the margin table). Reads outside the bounds
// give 0 / unset / an empty row and writes outside them are ignored, so no
// index ever leaves a table.
class FontModel {
public:
    FontModel();
    ~FontModel();
    FontModel(const FontModel&) = delete;
    FontModel& operator=(const FontModel&) = delete;

    static bool isTypefaceInfoRow(int t) { return t >= 0 && t <= kLastTypefaceInfo; }
    static bool isGlyphTypeface(int t) { return t >= 0 && t <= kLastGlyphTypeface; }
    static bool isGlyphSlot(int s) { return s >= 0 && s <= kLastGlyphSlot; }
    static bool isPixelTypeface(int t) { return t >= 0 && t <= kLastPixelTypeface; }
    static bool isBlock(int b) { return b >= 0 && b <= kLastBlock; }
    static bool isPixelIndex(int v) { return v >= 0 && v <= kBlockSide; }  // rows/columns 0..128
    static bool isMarginValue(int v) { return v >= 0 && v <= kLastMarginValue; }
    static bool isCaptureIndex(int v) { return v >= 0 && v < kCaptureSide; }

    // TypefaceInfo rows 0..200.
    const TypefaceInfo& typeface(int t) const;
    void setTypeface(int t, TypefaceInfo info);

    // Glyph table: typefaces 0..80, slots 0..300. A typeface has glyphs only
    // once a record of it was set; a typeface whose file section has no glyph
    // table has none (every record reads as all zeros), whatever an earlier
    // font left there.
    GlyphRecord glyph(int t, int slot) const;
    void setGlyph(int t, int slot, const GlyphRecord& record);
    bool hasGlyphTable(int t) const;
    void dropGlyphTable(int t);
    void setGlyphWidth(int t, int slot, int32_t width);

    // File offset of a block's first pixel byte: typefaces 0..80, blocks 0..200.
    int64_t blockDataPosition(int t, int b) const;
    void setBlockDataPosition(int t, int b, int64_t offset);

    // Pixel store: typefaces 0..15, blocks 0..200, rows and columns 0..128.
    uint8_t pixel(int t, int b, int row, int col) const;
    void setPixel(int t, int b, int row, int col, uint8_t grey);
    // Rows and columns 1..128 of a block as 16,384 bytes, row after row.
    void setBlockPixels(int t, int b, const uint8_t* rowMajor);
    void blockPixels(int t, int b, uint8_t* rowMajor) const;
    // Sets `count` pixels of a block from the 0-based row-major index `first`
    // (index i is row i / 128 + 1, column i % 128 + 1); the part of the run
    // beyond the block's last pixel is ignored.
    void setBlockPixelRun(int t, int b, int first, int count, const uint8_t* src);
    // Sets `count` pixels of row `row` from column `col` on, as that many
    // setPixel calls would (what lies outside rows and columns 0..128 is
    // ignored; a block without storage gets it only for a grey that is not 0).
    void setPixelRow(int t, int b, int row, int col, int count, const uint8_t* src);
    bool hasBlockStorage(int t, int b) const;
    // Frees every block of a typeface: its pixels read 0 afterwards (what a
    // reader that is done with a typeface does to hold one at a time).
    void dropPixels(int t);
    // Columns 0..128 of row `row` (0..128) of a block, for reading many pixels
    // of a row at once; nullptr where pixel() would read 0 throughout (no
    // storage yet, or outside the bounds). Valid until the next write.
    const uint8_t* blockRow(int t, int b, int row) const;

    // Margin table: typefaces 0..80, slider values 0..200; unset until written.
    std::optional<int> margin(int t, int sliderValue) const;
    void setMargin(int t, int sliderValue, int value);
    // Forgets every margin of a typeface (before a new font's are measured).
    void clearMargins(int t);

    // Capture buffer, indexed [x][y], 0..200 each.
    uint8_t capture(int x, int y) const;
    void setCapture(int x, int y, uint8_t grey);

    // How many pixel blocks have storage so far (for the memory benchmark).
    size_t allocatedPixelBlocks() const;

private:
    static constexpr int kBlockStride = kBlockSide + 1;  // rows/columns 0..128
    using Block = std::array<uint8_t, kBlockStride * kBlockStride>;
    using GlyphTable = std::array<GlyphRecord, kLastGlyphSlot + 1>;
    using MarginRow = std::array<std::optional<int>, kLastMarginValue + 1>;

    Block* block(int t, int b) const;
    Block& blockForWrite(int t, int b);

    std::vector<TypefaceInfo> typefaces_;
    std::vector<std::unique_ptr<GlyphTable>> glyphs_;
    std::vector<std::array<int64_t, kLastBlock + 1>> positions_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::unique_ptr<MarginRow>> margins_;
    std::array<std::array<uint8_t, kCaptureSide>, kCaptureSide> capture_{};
};

}  // namespace gw
