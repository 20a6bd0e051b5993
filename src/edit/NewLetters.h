#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/Bounds.h"

namespace gw {

class FontModel;
class RenderMap;

// The character code of every glyph record (image byte 8) as the font was
// opened: what each slot stood for before a translation changed anything.
class OpenedCodes {
public:
    OpenedCodes() = default;
    static OpenedCodes of(const FontModel& model);

    // The code of a slot 1..190, or -1 when the typeface had no glyphs then.
    int code(int typeface, int slot) const;

private:
    using Row = std::array<int16_t, kFileGlyphSlots + 1>;
    std::vector<Row> rows_;  // [typeface]
};

// The character a slot stood for when the font was opened: its record's code
// read in the map's code page (windows-1252 for the built-in map and a CSV
// map, the map's own for a records map); 0 for none.
char32_t openedCharacter(const OpenedCodes& opened, const RenderMap& map, int typeface, int slot);

// A new letter is a slot the map draws a character into that differs from
// the one the slot stood for when the font was opened.
bool isNewLetter(const OpenedCodes& opened, const RenderMap& map, int typeface, int slot);
// Those of `mapped` that are new letters, in their order.
std::vector<int> newLetterSlots(const OpenedCodes& opened, const RenderMap& map, int typeface,
                                const std::vector<int>& mapped);

// A letter without its marks: its canonical decomposition's first character
// (ź -> z, Ą -> A), with a table for letters that do not decompose (ł -> l,
// Ł -> L, đ -> d, ø -> o, ...). 0 when the letter has no base.
char32_t baseLetterOf(char32_t letter);

// The right margin a copy into `slot` keeps. A new letter takes its base
// letter's margin as measured at open (the margin of the lowest slot that
// stood for the base letter), or, when the font had no such letter, the
// typeface's most common measured margin; every other slot keeps its own, and
// so does a new letter whose record's code stood for no character, when a
// margin was measured in its cell.
// Without a map or opened codes, every slot keeps its own.
int copyMarginOf(const FontModel& model, int typeface, int slot, const RenderMap* map, const OpenedCodes* opened);

}  // namespace gw
