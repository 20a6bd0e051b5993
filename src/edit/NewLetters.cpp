/*
 * Finds which slots now draw a different character from the one their record stood for when the
 * font was opened, and picks the right margin a copy into such a slot keeps. OpenedCodes takes a
 * copy of every record's character code once. openedCharacter reads a stored code through the
 * current map, and isNewLetter compares it with what the map now draws. copyMarginOf uses
 * isNewLetter, baseLetterOf and the typeface's measured margins to choose a margin for new
 * letters.
 */
#include "edit/NewLetters.h"

#include <map>

#include <QChar>
#include <QString>

#include "edit/GlyphCopy.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

OpenedCodes OpenedCodes::of(const FontModel& model) {
    OpenedCodes opened;
    // There is one row per typeface from 0 to kLastGlyphTypeface. Index 0 of each row is unused,
    // so a slot number indexes the row directly.
    opened.rows_.resize(size_t(kLastGlyphTypeface) + 1);
    for (int t = 0; t <= kLastGlyphTypeface; ++t) {
        Row& row = opened.rows_[size_t(t)];
        // The -1 left in a typeface without a glyph table is what code() passes on.
        row.fill(-1);
        if (!model.hasGlyphTable(t)) continue;
        for (int k = 1; k <= kFileGlyphSlots; ++k) row[size_t(k)] = model.glyph(t, k).characterCode();
    }
    return opened;
}

int OpenedCodes::code(int typeface, int slot) const {
    // An out-of-range typeface or slot gives -1, and so does any call on a default-constructed
    // OpenedCodes, which has no rows.
    if (typeface < 0 || size_t(typeface) >= rows_.size() || slot < 1 || slot > kFileGlyphSlots) return -1;
    return rows_[size_t(typeface)][size_t(slot)];
}

char32_t openedCharacter(const OpenedCodes& opened, const RenderMap& map, int typeface, int slot) {
    const int code = opened.code(typeface, slot);
    return code < 0 ? U'\0' : map.characterOfCode(code);
}

bool isNewLetter(const OpenedCodes& opened, const RenderMap& map, int typeface, int slot) {
    const char32_t now = map.character(slot);
    // A slot the map draws nothing into is never new. A slot whose opened code stood for no
    // character is new as soon as the map draws anything into it.
    return now != U'\0' && now != openedCharacter(opened, map, typeface, slot);
}

std::vector<int> newLetterSlots(const OpenedCodes& opened, const RenderMap& map, int typeface,
                                const std::vector<int>& mapped) {
    std::vector<int> letters;
    for (int slot : mapped)
        if (isNewLetter(opened, map, typeface, slot)) letters.push_back(slot);
    return letters;
}

char32_t baseLetterOf(char32_t letter) {
    // Letters with a stroke or a ligature have no canonical decomposition.
    static const std::map<char32_t, char32_t> undecomposed = {
        {U'ł', U'l'}, {U'Ł', U'L'}, {U'đ', U'd'}, {U'Đ', U'D'}, {U'ø', U'o'}, {U'Ø', U'O'},
        {U'ħ', U'h'}, {U'Ħ', U'H'}, {U'ŧ', U't'}, {U'Ŧ', U'T'}, {U'ƀ', U'b'}, {U'ɨ', U'i'},
        {U'ı', U'i'}, {U'ŀ', U'l'}, {U'Ŀ', U'L'}, {U'ß', U's'}, {U'æ', U'a'}, {U'Æ', U'A'},
        {U'œ', U'o'}, {U'Œ', U'O'}, {U'þ', U'p'}, {U'Þ', U'P'}, {U'ð', U'd'},
    };
    if (const auto found = undecomposed.find(letter); found != undecomposed.end()) return found->second;
    // NFD splits a precomposed letter into its base followed by combining marks, so ź becomes z
    // plus a combining acute, and the first code point is the base.
    const QString decomposed = QString::fromUcs4(&letter, 1).normalized(QString::NormalizationForm_D);
    if (decomposed.isEmpty()) return U'\0';
    const char32_t first = decomposed.toUcs4().front();
    // A letter that does not decompose comes back as itself and gives 0, as does one whose first
    // code point is not a letter.
    return first != letter && QChar::isLetter(first) ? first : U'\0';
}

namespace {

// The typeface's most common measured margin (the smaller of two equally
// common), over the slots that are not new letters; 0 when none was measured.
int mostCommonMargin(const FontModel& model, int typeface, const RenderMap& map, const OpenedCodes& opened) {
    std::map<int, int> counts;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
        // Only slots that still draw the character they stood for at open are counted.
        if (isNewLetter(opened, map, typeface, slot)) continue;
        // margin takes a 0-based index, hence slot - 1.
        if (const std::optional<int> m = model.margin(typeface, slot - 1)) ++counts[*m];
    }
    int best = 0, most = 0;
    for (const auto& [margin, count] : counts)
        if (count > most) {
            most = count;
            best = margin;
        }
    return best;
}

}  // namespace

int copyMarginOf(const FontModel& model, int typeface, int slot, const RenderMap* map, const OpenedCodes* opened) {
    if (!map || !opened || !isNewLetter(*opened, *map, typeface, slot)) return measuredMarginOf(model, typeface, slot);
    // A record whose code stood for no character says nothing of what its
    // glyph was: the margin measured in its own cell, when there was one, is
    // the best word on it.
    if (openedCharacter(*opened, *map, typeface, slot) == U'\0' && model.margin(typeface, slot - 1))
        return measuredMarginOf(model, typeface, slot);
    // The margin comes from the lowest slot that stood for the base letter. If that slot has no
    // measured margin, the search stops there rather than trying later slots, and the most common
    // margin is used.
    const char32_t base = baseLetterOf(map->character(slot));
    if (base != U'\0')
        for (int k = 1; k <= kFileGlyphSlots; ++k)
            if (openedCharacter(*opened, *map, typeface, k) == base) {
                if (const std::optional<int> m = model.margin(typeface, k - 1)) return *m;
                break;
            }
    return mostCommonMargin(model, typeface, *map, *opened);
}

}  // namespace gw
