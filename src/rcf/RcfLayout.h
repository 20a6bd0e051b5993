#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Bounds.h"

namespace gw {

class ByteSource;
class YieldHook;

// A read-only view of a file's bytes. Bytes past the end read as 0.
struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;

    uint8_t at(int64_t offset) const {
        return (offset >= 0 && uint64_t(offset) < size) ? data[offset] : 0;
    }
    int32_t int32At(int64_t offset) const {
        const uint32_t v = uint32_t(at(offset)) | uint32_t(at(offset + 1)) << 8 |
                           uint32_t(at(offset + 2)) << 16 | uint32_t(at(offset + 3)) << 24;
        return static_cast<int32_t>(v);
    }
};

// Where the walk finds each typeface's structure; what a save writes at.
struct TypefaceLayout {
    int64_t sectionOffset = 0;
    std::vector<int64_t> blockDataPositions;  // [0] is block 1's first pixel byte
    bool hasGlyphTable = false;
    int64_t glyphTableOffset = 0;             // the "G" byte, when hasGlyphTable

    bool operator==(const TypefaceLayout& o) const {
        return sectionOffset == o.sectionOffset && blockDataPositions == o.blockDataPositions &&
               hasGlyphTable == o.hasGlyphTable && glyphTableOffset == o.glyphTableOffset;
    }
    bool operator!=(const TypefaceLayout& o) const { return !(*this == o); }
};

struct RcfLayout {
    int32_t charCount = 0;
    std::vector<TypefaceLayout> typefaces;    // [0] is typeface 1

    int typefaceCount() const { return int(typefaces.size()); }
    // The glyph slider's last value in this font (sliderMaximumFor).
    int sliderMaximum() const { return sliderMaximumFor(charCount); }

    bool operator==(const RcfLayout& o) const { return charCount == o.charCount && typefaces == o.typefaces; }
    bool operator!=(const RcfLayout& o) const { return !(*this == o); }
};

struct ValidationResult {
    bool ok = false;
    std::string message;  // one clear sentence when !ok
    RcfLayout layout;
};

// A dry walk over the whole file: refuses anything the tables cannot hold or
// whose structure runs past the end of the file, before anything is changed.
ValidationResult validateRcf(ByteView bytes);
// The same over bytes read on demand (a file read in windows): it reads only
// the structure, a few bytes per block. With a yield hook it yields after each
// block and each typeface, so that a large font's validation, a read from disk
// per block, does not hold the window; the caller must hold off input there.
ValidationResult validateRcf(const ByteSource& bytes, YieldHook* yield = nullptr);

}  // namespace gw
