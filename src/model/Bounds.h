#pragma once

namespace gw {

// Fixed bounds of the font tables. Typefaces, blocks, slots, rows and columns
// are numbered from 1; index 0 exists but the reader never writes it.
constexpr int kLastTypefaceInfo = 200;   // TypefaceInfo rows 0..200
constexpr int kLastGlyphTypeface = 80;   // glyph table, block positions, margins: typefaces 0..80
constexpr int kLastPixelTypeface = 15;   // the pixel store holds typefaces 0..15
constexpr int kLastBlock = 200;          // blocks 0..200 per typeface
constexpr int kLastGlyphSlot = 300;      // glyph slots 0..300 can be addressed
constexpr int kFileGlyphSlots = 190;     // a file's glyph table always has 190 slots
constexpr int kBlockSide = 128;          // a block is 128 x 128 grey bytes
constexpr int kBlockBytes = kBlockSide * kBlockSide;
constexpr int kLastMarginValue = 200;    // margin table: slider values 0..200
constexpr int kCaptureSide = 201;        // capture buffer: x, y 0..200
constexpr int kGlyphImageBytes = 58;     // a glyph record image runs 3 bytes into the next slot
constexpr int kGlyphSlotBytes = 55;
constexpr int kLastSliderValue = kLastGlyphSlot - 1;  // GlyphSlot = SliderValue + 1

// The glyph slider's reach in a font whose header counts `charCount`
// characters: values 0 to this (glyph slots 1 to this + 1), never past the
// last slot. The slider is set up with it as a font is read; every command
// that works "within the slider's reach" takes its reach from here.
constexpr int kFirstSliderValue = 0;
constexpr int sliderMaximumFor(long long charCount) {
    return charCount < kFirstSliderValue ? kFirstSliderValue
                                         : charCount > kLastSliderValue ? kLastSliderValue : int(charCount);
}

}  // namespace gw
