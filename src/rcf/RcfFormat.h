#pragma once

#include <cstdint>

#include "model/Bounds.h"

// Where the parts of an RCF file lie, as the walk reads them. Offsets count from
// the first byte of the file; 4-byte integers are signed little-endian. The
// validator and the walk both go through these so they can never disagree.
namespace gw::rcf {

constexpr uint8_t kMoreMark = 'F';        // another block follows / a section starts
constexpr uint8_t kGlyphTableMark = 'G';  // the section's glyph table starts here

// File header: N at 20, the font name from 24, CharCount at 57 + N and the
// character set (2 bytes an entry, only the first is read) from 61 + N.
constexpr int64_t kFontNameLengthOffset = 20;
constexpr int64_t kFontNameOffset = 24;
constexpr int64_t charCountOffset(int64_t n) { return 57 + n; }
constexpr int64_t charSetOffset(int64_t n) { return 61 + n; }
constexpr int64_t firstSectionOffset(int64_t n, int64_t charCount) {
    return charSetOffset(n) + 2 * charCount;
}
constexpr int32_t kMinCharCount = 33;
constexpr int32_t kMaxCharCount = 32767;

// The report shows the character set as eight lines of 30 characters.
constexpr int kCharSetLineLength = 30;
constexpr int kCharSetLines = 8;

// Typeface section at S: a 20-byte head, L1 at S + 20, the name from S + 24,
// 8 unread bytes, L2 at S + 32 + L1, the details from S + 36 + L1, and the
// first data block right after the details.
constexpr int64_t nameLengthOffset(int64_t s) { return s + 20; }
constexpr int64_t nameOffset(int64_t s) { return s + 24; }
constexpr int64_t detailsLengthOffset(int64_t s, int64_t l1) { return s + 32 + l1; }
constexpr int64_t detailsOffset(int64_t s, int64_t l1) { return s + 36 + l1; }
constexpr int64_t firstBlockOffset(int64_t s, int64_t l1, int64_t l2) { return s + 36 + l1 + l2; }

// Data block at D: a 56-byte header, then 128 x 128 pixels; the byte after the
// pixels says what follows.
constexpr int64_t kBlockHeaderBytes = 56;
constexpr int64_t kBlockTotalBytes = kBlockHeaderBytes + kBlockBytes;  // 16,440
constexpr int64_t pixelOffset(int64_t d) { return d + kBlockHeaderBytes; }
constexpr int64_t afterBlockOffset(int64_t d) { return d + kBlockTotalBytes; }

// Glyph table at G (the "G" byte itself is byte 0 of slot 1): 190 slots of 55
// bytes; each record image is 58 bytes, running 3 bytes into the next slot.
constexpr int64_t kGlyphTableBytes = int64_t(kFileGlyphSlots) * kGlyphSlotBytes;  // 10,450
constexpr int64_t slotOffset(int64_t g, int slot) { return g + int64_t(kGlyphSlotBytes) * (slot - 1); }

// The next section starts 3 bytes before the offset following the last byte
// read: right after a glyph table, or 2 bytes before the deciding byte M of a
// section without one (so it overlaps the last two pixels of that block).
constexpr int64_t nextSectionAfterTable(int64_t g) { return g + kGlyphTableBytes; }
constexpr int64_t nextSectionWithoutTable(int64_t m) { return m - 2; }

}  // namespace gw::rcf
