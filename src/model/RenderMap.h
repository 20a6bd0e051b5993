#pragma once

#include <array>

#include <QByteArray>
#include <QString>

#include "model/Bounds.h"
#include "model/CodePage.h"

namespace gw {

class FontModel;

// How many mapped slots the slider reaches (slots 1 to the character count + 1)
// and how many lie beyond it.
struct RenderMapCoverage {
    int withinReach = 0;
    int beyond = 0;
    int total() const { return withinReach + beyond; }
};

// Which character is drawn into each glyph slot 1..190, or none: the built-in
// 78 characters, a typeface's own record codes read in a code page, or a table
// read from CSV.
class RenderMap {
public:
    // The built-in map: the 78 characters of the character map on slots 17..94.
    RenderMap();

    // Each slot's record character code (image byte 8) of `typeface`, decoded
    // in `codePage`; codes that stand for no character leave their slot unmapped.
    static RenderMap fromRecords(const FontModel& model, int typeface, const CodePage& codePage);

    // Parses `slot,character` lines: an optional line `codepage,NAME` first
    // (the code page the map's letters are judged and written in: one of
    // offeredCodePages()), an optional header line whose first field
    // is "slot", further columns ignored (an exported glyphs.csv is a map),
    // CSV quoting, CRLF line ends, a UTF-8 byte order mark and blank lines. An
    // empty character leaves the slot unmapped. On failure returns false with
    // "line N: ..." and leaves `map` as it was (the caller names the file).
    static bool fromCsv(const QByteArray& bytes, RenderMap& map, QString& error);

    // The map as CSV: its code page line when it has a code page of its own,
    // the header "slot,character", then one line per mapped slot.
    QByteArray toCsv() const;

    // The character of a slot, or 0 for none (and for slots outside 1..190).
    char32_t character(int slot) const {
        return (slot >= 1 && slot <= kFileGlyphSlots) ? slots_[size_t(slot)] : U'\0';
    }
    bool isMapped(int slot) const { return character(slot) != 0; }
    // The character of a slot as text; empty for none.
    QString text(int slot) const;

    // The lowest slot that maps to `c`, or 0 when none does.
    int lowestSlotOf(char32_t c) const;

    // Mapped slots within the slider's reach for a font of `charCount`
    // characters (slots 1 to charCount + 1), and beyond it.
    RenderMapCoverage coverage(int charCount) const;

    // The code page record codes are shown in: a records map's own, a CSV
    // map's named in its code page line, otherwise CodePage::fallback().
    const CodePage& codePage() const { return codePage_; }
    // The character a record code 0..255 stands for under codePage(), or 0.
    char32_t characterOfCode(int code) const { return codePage_.character(code); }
    // True when the map names its code page (a records map, a CSV map with a
    // code page line); false when it falls back to windows-1252.
    bool hasOwnCodePage() const { return ownCodePage_; }
    // Puts `c` on a slot 1..190 (0 leaves it unmapped); a control character
    // or another slot is not taken.
    void setCharacter(int slot, char32_t c) {
        if (slot >= 1 && slot <= kFileGlyphSlots && (c == 0 || c >= 0x20) && !(c >= 0x7F && c <= 0x9F))
            slots_[size_t(slot)] = c;
    }
    // Gives the map a code page of its own (a plan names the one it chose).
    void setCodePage(const CodePage& codePage) {
        codePage_ = codePage;
        ownCodePage_ = true;
    }

    // The same character on every slot (the code page is not compared).
    bool operator==(const RenderMap& other) const { return slots_ == other.slots_; }
    bool operator!=(const RenderMap& other) const { return !(*this == other); }

private:
    std::array<char32_t, kFileGlyphSlots + 1> slots_{};  // [0] is unused
    CodePage codePage_ = CodePage::fallback();
    bool ownCodePage_ = false;
};

}  // namespace gw
