#pragma once

// Builds the bytes of an RCF font file from a short description, for tests,
// benchmarks and demo fonts.
//
//   RcfPlan plan;
//   plan.fontName = "Demo";
//   plan.charSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg";   // 33..32,767 characters
//   plan.typefaces = {typeface("Small", "640x480", 2), typeface("Large", "1024x768", 3)};
//   plan.typefaces[1].glyphs = [](int slot) { GlyphFields g = defaultGlyph(slot); g.width = 9; return g; };
//   BuiltRcf font = buildRcf(plan);
//   writeFile(path, font.bytes);                  // or walkRcf(font.view(), ...)
//   font.offsets.typefaces[1].blocks[0]           // where typeface 2's block 1 starts (D)
//
// Every byte the walk does not read (header gaps, the second byte of each
// character entry, section heads, block headers, the unread bytes between
// texts, the uninterpreted bytes of the glyph records) holds filler that
// depends on its offset (fillerByte) and is never "F" or "G", so a byte-exact
// comparison notices a write in the wrong place. The structure bytes are put
// over the pixels where the format needs them: a section that follows a
// typeface without a glyph table starts 2 bytes before the end of that
// typeface's last block, so that block's pixels at row 128, columns 127 and
// 128 become "F" and filler. Conversely, a custom fill that puts "F" (70) at
// row 128, column 127 of the last typeface's last block when it has no glyph
// table announces one more section there, as the format says.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "rcf/RcfLayout.h"

namespace gw::testsupport {

// The grey byte of block `block`, row `row`, column `col` (all from 1).
using PixelFill = std::function<uint8_t(int block, int row, int col)>;

// The fields of one glyph record; everything else in its 55 bytes is filler.
struct GlyphFields {
    uint8_t characterCode = 0;
    uint8_t blockNumber = 0;  // 0-based
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Distinct, plausible fields for a slot: character slot + 31, block 0, a cell
// inside the block, width 1..8 and height 2..11.
GlyphFields defaultGlyph(int slot);

struct TypefacePlan {
    std::string name;
    std::string details;
    int blockCount = 1;
    PixelFill pixels;          // empty: a pattern that differs per typeface, block and pixel, never "F"/"G"
    bool glyphTable = true;    // false: the byte after the last block is neither "F" nor "G"
    std::function<GlyphFields(int slot)> glyphs;  // slots 1..190; empty: defaultGlyph
};

TypefacePlan typeface(std::string name, std::string details, int blockCount = 1, bool glyphTable = true);

struct RcfPlan {
    std::string fontName = "Test Font";  // at most 255 bytes
    std::string charSet = defaultCharSet();
    std::vector<TypefacePlan> typefaces;
    // Bytes after the last typeface; empty means the file ends right after the
    // last glyph table or block. Its first byte is what the walk tests for a
    // next section ("F" would start one).
    QByteArray trailer;

    static std::string defaultCharSet();  // 100 printable characters from '!'
};

// Where the builder put each structure (the same offsets the walk uses).
struct BuiltOffsets {
    int64_t charCount = 0;          // the 4-byte CharCount
    int64_t charSet = 0;            // first character entry
    struct Typeface {
        int64_t section = 0;        // S
        int64_t nameLength = 0;     // L1 at S + 20
        int64_t detailsLength = 0;  // L2 at S + 32 + L1
        std::vector<int64_t> blocks;  // D of each block; its pixels start at D + 56
        int64_t glyphTable = -1;    // G, or -1 without a table
        int64_t end = 0;            // just after the table, or after the last block's pixels
    };
    std::vector<Typeface> typefaces;

    // The walk's layout for these offsets, for comparing with validateRcf.
    RcfLayout layout(int32_t charCount) const;
};

struct BuiltRcf {
    QByteArray bytes;
    BuiltOffsets offsets;

    ByteView view() const;
    int64_t pixelOffset(int t, int b, int row, int col) const;  // all from 1
    int64_t glyphSlotOffset(int t, int slot) const;             // slot from 1
};

BuiltRcf buildRcf(const RcfPlan& plan);

// Typeface 1: 2 blocks and a glyph table; typeface 2: 1 block and none, so
// typeface 3 starts 2 bytes before the end of its pixels; typeface 3: 2 blocks
// and a glyph table ending the file. Every unread byte is filler, so a byte
// written in the wrong place shows.
inline RcfPlan threeTypefaces(const std::string& fontName) {
    RcfPlan plan;
    plan.fontName = fontName;
    plan.typefaces = {typeface("One", "1", 2), typeface("Two", "2", 1, false), typeface("Three", "3", 2)};
    return plan;
}

// The filler for a byte at `offset`: varies with the offset, never "F" or "G".
uint8_t fillerByte(int64_t offset);

// The default pixel pattern of typeface `t` (from 1).
uint8_t defaultPixel(int t, int block, int row, int col);

// Little helpers for fixtures.
void putInt32(QByteArray& bytes, int64_t offset, int32_t value);
int32_t int32At(const QByteArray& bytes, int64_t offset);
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

}  // namespace gw::testsupport
