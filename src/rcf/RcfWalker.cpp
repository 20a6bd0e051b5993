#include "rcf/RcfWalker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "model/Bounds.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFormat.h"

namespace gw {

namespace {

using namespace rcf;

// A text of `length` bytes, one character per byte; empty for a length of 0 or
// less. Only bytes inside the file are taken, so a wild length in a file that
// was not validated cannot make a huge string.
std::string textAt(const ByteSource& bytes, int64_t offset, int64_t length) {
    const int64_t size = bytes.size();
    if (length <= 0 || offset < 0 || offset >= size) return {};
    const int64_t available = std::min(length, size - offset);
    std::string text(size_t(available), '\0');
    bytes.read(offset, available, reinterpret_cast<uint8_t*>(text.data()));
    return text;
}

int progressPercent(int64_t lastRead, int64_t fileLength) {
    if (fileLength <= 0) return 0;
    const int64_t percent = 100 * (lastRead + 1) / fileLength;
    return int(std::clamp<int64_t>(percent, 0, 100));
}

class Walk {
public:
    Walk(const ByteSource& bytes, FontModel& model, WalkCallbacks& callbacks)
        : bytes_(bytes), model_(model), callbacks_(callbacks) {}

    void run() {
        const int64_t n = bytes_.at(kFontNameLengthOffset);
        callbacks_.appendLine("HW Font Name:" + textAt(bytes_, kFontNameOffset, n));

        const int32_t charCount = bytes_.int32At(charCountOffset(n));
        callbacks_.appendLine(" ");
        callbacks_.appendLine("Chars in set:" + std::to_string(charCount));
        callbacks_.appendLine(" ");

        // The slider addresses glyph slot value + 1, and slots end at 300.
        callbacks_.setSliderMaximum(sliderMaximumFor(charCount));
        callbacks_.setSliderValue(33);

        appendCharSet(n, charCount);
        for (const char* line : {" ", " ", "Typefaces Within File:", " "}) callbacks_.appendLine(line);

        int64_t s = firstSectionOffset(n, charCount);
        for (int t = 1;; ++t) {
            const int64_t next = walkSection(t, s);
            // The pixel store ends at typeface 15: a 16th section ends the walk.
            if (next < 0 || t == kLastPixelTypeface || bytes_.at(next) != kMoreMark) break;
            s = next;
        }
        callbacks_.appendLine("Font Loaded");
    }

private:
    void appendCharSet(int64_t n, int32_t charCount) {
        constexpr int kShown = kCharSetLineLength * kCharSetLines;  // characters after the 240th are not shown
        const int64_t count = std::clamp<int64_t>(charCount, 0, kShown);
        std::string charSet(size_t(count), '\0');
        for (int64_t i = 0; i < count; ++i) charSet[size_t(i)] = char(bytes_.at(charSetOffset(n) + 2 * i));
        for (int line = 0; line < kCharSetLines; ++line) {
            const size_t from = size_t(line * kCharSetLineLength);
            callbacks_.appendLine(from < charSet.size() ? charSet.substr(from, kCharSetLineLength) : std::string());
        }
    }

    // Name, details and block count are written at different points of the
    // walk, each on its own, over whatever the row holds then.
    template <typename Change>
    void updateTypeface(int t, Change&& change) {
        TypefaceInfo info = model_.typeface(t);
        change(info);
        model_.setTypeface(t, std::move(info));
    }

    // Reads one typeface section; returns where the next one would start, or -1
    // when a 201st block ended the walk.
    int64_t walkSection(int t, int64_t s) {
        const int32_t l1 = bytes_.int32At(nameLengthOffset(s));
        const std::string name = textAt(bytes_, nameOffset(s), l1);
        callbacks_.appendLine("Typename:" + name);
        updateTypeface(t, [&](TypefaceInfo& info) { info.name = name; });
        callbacks_.addTypefaceName(name);

        const int32_t l2 = bytes_.int32At(detailsLengthOffset(s, l1));
        const std::string details = textAt(bytes_, detailsOffset(s, l1), l2);
        callbacks_.appendLine("Details:" + details);
        callbacks_.appendLine(" ");
        updateTypeface(t, [&](TypefaceInfo& info) { info.details = details; });

        int64_t d = firstBlockOffset(s, l1, l2);
        int64_t m = 0;
        uint8_t mark = 0;
        int b = 1;
        bool tooManyBlocks = false;
        for (;; ++b) {
            // The offset after the last byte read: the "F" at D for every block but the first.
            const int64_t lastRead = (b == 1) ? d : d + 1;
            callbacks_.setProgress(progressPercent(lastRead, bytes_.size()));
            model_.setBlockDataPosition(t, b, pixelOffset(d));
            readBlockPixels(t, b, pixelOffset(d));
            m = afterBlockOffset(d);
            mark = bytes_.at(m);
            if (mark != kMoreMark) break;
            if (b == kLastBlock) {  // a 201st block has nowhere to go
                tooManyBlocks = true;
                break;
            }
            d = m;
        }
        updateTypeface(t, [&](TypefaceInfo& info) { info.blockCount = int16_t(b); });
        if (tooManyBlocks) return -1;

        if (mark == kGlyphTableMark) {
            readGlyphTable(t, m);
            return nextSectionAfterTable(m);
        }
        // No glyph table: the typeface has no glyphs, whatever an earlier
        // font left in its rows.
        model_.dropGlyphTable(t);
        return nextSectionWithoutTable(m);
    }

    // A yield before every pixel byte. The pixels are copied in runs between the
    // yields at which the hook may act, so whenever it does, the model holds
    // exactly the pixels before the current one, as a copy byte by byte would.
    void readBlockPixels(int t, int b, int64_t offset) {
        bytes_.read(offset, kBlockBytes, scratch_.data());
        const uint8_t* src = scratch_.data();
        callbacks_.yieldBeforeEach(kBlockBytes, [&](int first, int last) {
            model_.setBlockPixelRun(t, b, first, last - first, src + first);
        });
    }

    void readGlyphTable(int t, int64_t g) {
        GlyphRecord::Image image;
        for (int k = 1; k <= kFileGlyphSlots; ++k) {
            callbacks_.yield();
            // Slot 190's image runs 3 bytes past the table, which may be past the end.
            bytes_.read(slotOffset(g, k), kGlyphImageBytes, image.data());
            model_.setGlyph(t, k, GlyphRecord(image));
        }
    }

    const ByteSource& bytes_;
    FontModel& model_;
    WalkCallbacks& callbacks_;
    std::array<uint8_t, kBlockBytes> scratch_{};
};

}  // namespace

void walkRcf(const ByteSource& bytes, FontModel& model, WalkCallbacks& callbacks) {
    Walk(bytes, model, callbacks).run();
}

void walkRcf(ByteView bytes, FontModel& model, WalkCallbacks& callbacks) {
    walkRcf(MemoryBytes(bytes), model, callbacks);
}

}  // namespace gw
