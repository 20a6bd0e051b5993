#pragma once

#include <vector>

#include <QString>

#include "model/CodePage.h"
#include "model/RenderMap.h"

namespace gw {

class FontModel;

// What a language needs of a font, and where its new letters go.
struct LanguagePlanInput {
    std::vector<int> typefaces;  // those with glyphs the map is for; the first one's codes say what the font has
    int sliderMaximum = 0;       // the slider reaches slots 1 to sliderMaximum + 1
    // The code page the new letters' codes are written in, which the map names.
    CodePage codePage = CodePage::fallback();
    // The code page the font's codes are in now: what the font has is read
    // in it (windows-1252 unless told, as for a map without a code page).
    CodePage fontCodePage = CodePage::fallback();
    std::vector<char32_t> letters;  // the language's, both cases
    std::vector<char32_t> giveUp;   // symbols of the font its slots may be taken from
};

struct PlannedLetter {
    enum class Kind { Have, New, NotInCodePage };
    char32_t letter = 0;
    Kind kind = Kind::New;
    // Have: the lowest slot within reach that stands for it; New: the slot
    // chosen for it, 0 when none is left.
    int slot = 0;
    bool givenUp = false;  // New: its slot was a symbol given up
};

struct LanguagePlan {
    bool ok = false;
    QString refusal;  // when not ok: a symbol that may not be given up
    std::vector<PlannedLetter> letters;  // in the language's order
    // The first typeface's records read in the font's code page, without the
    // characters the code page lacks, with each new letter on its slot; it
    // names the code page.
    RenderMap map;
    // The slots within reach whose characters the code page lacks (and which
    // were not given up): unmapped in the map, their codes left as they are.
    std::vector<std::pair<int, char32_t>> lost;
    RenderMap original;  // the same before the new letters were put in
    char32_t originalCharacter(int slot) const { return original.character(slot); }

    int count(PlannedLetter::Kind kind) const;
    // The new letters no slot was left for.
    std::vector<char32_t> unplaced() const;
};

// The first offered code page that has every one of `letters`, else the one
// that has the most (the earlier of two that have as many).
CodePage codePageForLetters(const std::vector<char32_t>& letters);

// A slot is free for a new letter, in this order of preference: within the
// slider's reach, its box holds no ink in any of the typefaces and its record
// stands for no character in the code page (the space always stands for one);
// then the slots of the symbols given up, rising. A letter or digit is never
// given up. New letters take the free slots in the language's order. Reads
// the model, writes nothing.
LanguagePlan planLanguage(const FontModel& model, const LanguagePlanInput& input);

// A new letter's slot changed by hand: `chosen` gives each new letter
// (in plan.letters' order, New ones only) its slot, 0 for none. False with a
// sentence for a slot outside the slider's reach or 1..190, or one given twice
// or already standing for a letter the language has; the map otherwise.
bool mapWithSlots(const LanguagePlan& plan, const std::vector<int>& chosen, int sliderMaximum, RenderMap& map,
                  QString& error);

// The box a new letter needs in a typeface, as the font draws its base letter
// (ą as a): that glyph's width and height; without the base letter in the
// map, nothing.
struct LetterRoomNeed {
    int width = 0, height = 0;
    char32_t like = 0;  // the base letter measured
};
LetterRoomNeed roomNeededFor(const FontModel& model, int typeface, const RenderMap& map, char32_t letter);

}  // namespace gw
