#include <string>

#include "model/Bounds.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFormat.h"
#include "rcf/RcfLayout.h"
#include "rcf/YieldHook.h"

namespace gw {

namespace {

ValidationResult refusal(std::string message) {
    ValidationResult result;
    result.ok = false;
    result.message = std::move(message);
    return result;
}

std::string typefaceText(int t) { return "typeface " + std::to_string(t); }

}  // namespace

// Follows the same path as the walk, reading only the lengths and the "F"/"G"
// bytes, and refuses before any structure would be read past the end of the
// file or any table index would leave its bounds. Every structure checked here
// lies inside the file, so the offsets stay below its size plus a few bytes and
// int64 arithmetic cannot overflow. The walk is bounded by 15 typefaces of 200
// blocks each, and every step moves forward, so it always ends.
ValidationResult validateRcf(const ByteSource& bytes, YieldHook* yield) {
    using namespace rcf;
    const int64_t size = bytes.size();
    if (size == 0) return refusal("The file is empty.");

    const int64_t n = bytes.at(kFontNameLengthOffset);
    if (kFontNameOffset + n > size) return refusal("The file ends inside the font name.");
    if (charSetOffset(n) > size) return refusal("The file ends before the character count.");

    const int32_t charCount = bytes.int32At(charCountOffset(n));
    if (charCount < kMinCharCount || charCount > kMaxCharCount)
        return refusal("The character set announces " + std::to_string(charCount) +
                       " characters, but a font must have between 33 and 32,767.");
    int64_t s = firstSectionOffset(n, charCount);
    if (s > size) return refusal("The file ends inside the character set.");

    ValidationResult result;
    result.layout.charCount = charCount;
    for (int t = 1;; ++t) {
        if (t > kLastPixelTypeface)
            return refusal("The file has more than 15 typefaces, which is more than the editor can hold.");
        TypefaceLayout typeface;
        typeface.sectionOffset = s;

        if (nameOffset(s) > size) return refusal("The file ends inside the name of " + typefaceText(t) + ".");
        const int64_t l1 = bytes.int32At(nameLengthOffset(s));
        if (l1 < 0)
            return refusal("The name of " + typefaceText(t) + " has a negative length (" + std::to_string(l1) + ").");
        if (nameOffset(s) + l1 > size) return refusal("The file ends inside the name of " + typefaceText(t) + ".");

        if (detailsOffset(s, l1) > size)
            return refusal("The file ends inside the details text of " + typefaceText(t) + ".");
        const int64_t l2 = bytes.int32At(detailsLengthOffset(s, l1));
        if (l2 < 0)
            return refusal("The details text of " + typefaceText(t) + " has a negative length (" +
                           std::to_string(l2) + ").");
        if (detailsOffset(s, l1) + l2 > size)
            return refusal("The file ends inside the details text of " + typefaceText(t) + ".");

        int64_t d = firstBlockOffset(s, l1, l2);
        int64_t m = 0;
        uint8_t mark = 0;
        for (int b = 1;; ++b) {
            if (b > kLastBlock)
                return refusal("Typeface " + std::to_string(t) +
                               " has more than 200 data blocks, which is more than the editor can hold.");
            if (afterBlockOffset(d) > size)
                return refusal("The file ends inside data block " + std::to_string(b) + " of " + typefaceText(t) +
                               ".");
            typeface.blockDataPositions.push_back(pixelOffset(d));
            if (yield) yield->yieldChecked();  // a read from the file per block
            m = afterBlockOffset(d);
            mark = bytes.at(m);  // may lie past the end: reads 0, no glyph table
            if (mark != kMoreMark) break;
            d = m;
        }

        int64_t next = 0;
        if (mark == kGlyphTableMark) {
            if (m + kGlyphTableBytes > size)
                return refusal("The file ends inside the glyph table of " + typefaceText(t) + ".");
            typeface.hasGlyphTable = true;
            typeface.glyphTableOffset = m;
            next = nextSectionAfterTable(m);
        } else {
            next = nextSectionWithoutTable(m);
        }
        result.layout.typefaces.push_back(std::move(typeface));
        if (bytes.at(next) != kMoreMark) break;  // may lie past the end: reads 0
        s = next;
    }
    result.ok = true;
    return result;
}

ValidationResult validateRcf(ByteView bytes) { return validateRcf(MemoryBytes(bytes)); }

}  // namespace gw
