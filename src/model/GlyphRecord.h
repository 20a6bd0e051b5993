#pragma once

#include <array>
#include <cstdint>

#include "model/Bounds.h"
#include "model/GlyphPlacement.h"

namespace gw {

// The 58-byte image of one glyph slot, kept whole so it can be written back
// byte for byte. Copy Glyph changes the width; the metrics dialog changes
// left, top, width and height; moving a glyph to another block changes the
// block number.
class GlyphRecord {
public:
    using Image = std::array<uint8_t, kGlyphImageBytes>;

    GlyphRecord() { image_.fill(0); }
    explicit GlyphRecord(const Image& image) : image_(image) {}

    const Image& image() const& { return image_; }
    // A copy for a temporary record (model.glyph(t, k).image()), so a reference
    // kept from it cannot dangle.
    Image image() && { return image_; }

    uint8_t characterCode() const { return image_[kCharacterCodeOffset]; }
    uint8_t blockNumber() const { return image_[kBlockNumberOffset]; }  // 0-based
    int32_t left() const { return readInt(14); }
    int32_t top() const { return readInt(18); }
    int32_t width() const { return readInt(22); }
    int32_t height() const { return readInt(26); }
    GlyphPlacement placement() const { return {left(), top(), width(), height()}; }

    // Changes its own four bytes and nothing else.
    void setWidth(int32_t width) { writeInt(22, width); }
    // Each changes its one byte and nothing else.
    void setCharacterCode(uint8_t code) { image_[kCharacterCodeOffset] = code; }
    void setBlockNumber(uint8_t block) { image_[kBlockNumberOffset] = block; }  // 0-based
    // Changes the bytes of left, top, width and height and nothing else (an
    // imported placement).
    void setPlacement(int32_t left, int32_t top, int32_t width, int32_t height) {
        writeInt(14, left);
        writeInt(18, top);
        writeInt(22, width);
        writeInt(26, height);
    }

    static constexpr int kCharacterCodeOffset = 8;
    static constexpr int kBlockNumberOffset = 10;
    static constexpr int kLeftOffset = 14;  // left, top, width, height follow as 4-byte integers
    static constexpr int kWidthOffset = 22;

    bool operator==(const GlyphRecord& other) const { return image_ == other.image_; }
    bool operator!=(const GlyphRecord& other) const { return !(*this == other); }

private:
    int32_t readInt(int offset) const {
        const uint32_t v = uint32_t(image_[offset]) | uint32_t(image_[offset + 1]) << 8 |
                           uint32_t(image_[offset + 2]) << 16 | uint32_t(image_[offset + 3]) << 24;
        return static_cast<int32_t>(v);
    }
    void writeInt(int offset, int32_t value) {
        const uint32_t v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) image_[offset + i] = uint8_t(v >> (8 * i));
    }

    Image image_;
};

}  // namespace gw
