/*
 * Plans how a language's letters land on a font's glyph slots. codePageForLetters picks a code
 * page, planLanguage builds a map from the first typeface's records and assigns free slots to new
 * letters, and mapWithSlots redoes that assignment from hand-chosen slots. The plan keeps
 * `original`, the map before new letters, so hand choices can undo the plan's own. roomNeededFor
 * sizes a new letter from its base letter's glyph. Every function here only reads the model.
 */
#include "edit/LanguagePlan.h"

#include <algorithm>
#include <optional>

#include <QChar>

#include "edit/NewLetters.h"
#include "model/FontModel.h"

namespace gw {

namespace {

// Whether a slot's box holds any pixel that is not 0 (a box outside its block
// is read as far as the block goes).
bool holdsInk(const FontModel& model, int typeface, int slot) {
    const GlyphRecord r = model.glyph(typeface, slot);
    const int block = r.blockNumber() + 1;
    const BlockArea a = r.placement().areaInBlock();
    // The store counts rows and columns from 1.
    for (int row = a.top + 1; row <= a.bottom; ++row) {
        const uint8_t* pixels = model.blockRow(typeface, block, row);
        // A row blockRow gives as null is skipped rather than ending the scan; the first nonzero
        // pixel answers true.
        if (!pixels) continue;
        for (int col = a.left + 1; col <= a.right; ++col)
            if (pixels[col] != 0) return true;
    }
    return false;
}

}  // namespace

CodePage codePageForLetters(const std::vector<char32_t>& letters) {
    std::optional<CodePage> best;
    // Starting at -1 lets even a page holding none of the letters become the best one.
    int most = -1;
    for (const QString& name : offeredCodePages()) {
        const std::optional<CodePage> page = CodePage::named(name);
        if (!page) continue;
        const int has =
            int(std::count_if(letters.begin(), letters.end(), [&](char32_t c) { return page->codeOf(c).has_value(); }));
        // The strict comparison keeps the earlier page on a tie; a page holding every letter ends
        // the search at once.
        if (has > most) {
            most = has;
            best = page;
        }
        if (has == int(letters.size())) break;
    }
    // When no offered name yields a page, the fallback page is returned.
    return best ? *best : CodePage::fallback();
}

bool mapWithSlots(const LanguagePlan& plan, const std::vector<int>& chosen, int sliderMaximum, RenderMap& map,
                  QString& error) {
    // The work is done on a copy, so any refusal leaves `map` untouched.
    RenderMap result = plan.map;
    std::vector<const PlannedLetter*> fresh;
    for (const PlannedLetter& l : plan.letters)
        if (l.kind == PlannedLetter::Kind::New) fresh.push_back(&l);
    if (chosen.size() != fresh.size()) {
        error = QStringLiteral("Every new letter needs its slot.");
        return false;
    }
    // The plan's own choices are taken back first.
    for (const PlannedLetter* l : fresh)
        if (l->slot) result.setCharacter(l->slot, plan.originalCharacter(l->slot));
    // The reach is capped at kFileGlyphSlots; for example, sliderMaximum 9 gives slots 1 to 10.
    const int reach = std::clamp(sliderMaximum + 1, 0, kFileGlyphSlots);
    std::vector<int> taken;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const int slot = chosen[i];
        const QString letter = QString::fromUcs4(&fresh[i]->letter, 1);
        // A 0 leaves the letter unplaced; its earlier slot was already reset above.
        if (slot == 0) continue;
        if (slot < 1 || slot > reach) {
            error = QStringLiteral("Slot %1 for '%2' is not within the slider's reach (slots 1 to %3).")
                        .arg(slot)
                        .arg(letter)
                        .arg(reach);
            return false;
        }
        // Duplicates are checked only among slots accepted so far in this loop.
        if (std::find(taken.begin(), taken.end(), slot) != taken.end()) {
            error = QStringLiteral("Slot %1 is given to two letters.").arg(slot);
            return false;
        }
        // This reads `result`, not the plan's map, so a slot freed of another new letter above is
        // accepted, while one holding a Have letter is refused.
        const char32_t was = result.character(slot);
        for (const PlannedLetter& l : plan.letters)
            if (was && l.letter == was && l.kind == PlannedLetter::Kind::Have) {
                error = QStringLiteral("Slot %1 holds '%2', a letter of the language.")
                            .arg(slot)
                            .arg(QString::fromUcs4(&was, 1));
                return false;
            }
        taken.push_back(slot);
        result.setCharacter(slot, fresh[i]->letter);
    }
    map = result;
    return true;
}

int LanguagePlan::count(PlannedLetter::Kind kind) const {
    return int(std::count_if(letters.begin(), letters.end(), [kind](const PlannedLetter& l) { return l.kind == kind; }));
}

std::vector<char32_t> LanguagePlan::unplaced() const {
    std::vector<char32_t> none;
    for (const PlannedLetter& l : letters)
        if (l.kind == PlannedLetter::Kind::New && l.slot == 0) none.push_back(l.letter);
    return none;
}

LanguagePlan planLanguage(const FontModel& model, const LanguagePlanInput& input) {
    LanguagePlan plan;
    if (input.typefaces.empty()) {
        plan.refusal = QStringLiteral("The font has no typeface with glyphs.");
        return plan;
    }
    for (char32_t c : input.giveUp)
        if (QChar::isLetterOrNumber(c)) {
            plan.refusal = QStringLiteral("'%1' is a letter or digit: only symbols are given up.")
                               .arg(QString::fromUcs4(&c, 1));
            return plan;
        }
    const int first = input.typefaces.front();
    const int reach = std::clamp(input.sliderMaximum + 1, 0, kFileGlyphSlots);
    // The map is read in the font's current code page, then marked with the target page;
    // characters the target cannot write are removed below.
    plan.map = RenderMap::fromRecords(model, first, input.fontCodePage);
    plan.map.setCodePage(input.codePage);

    // The free slots, in their order of preference.
    std::vector<std::pair<int, bool>> free;  // slot, given up
    // A slot must be blank and characterless in every listed typeface, since one slot number
    // serves them all.
    for (int slot = 1; slot <= reach; ++slot) {
        bool blank = true, noCharacter = true;
        for (int t : input.typefaces) {
            blank = blank && !holdsInk(model, t, slot);
            noCharacter = noCharacter && input.fontCodePage.character(model.glyph(t, slot).characterCode()) == 0;
        }
        if (blank && noCharacter) free.emplace_back(slot, false);
    }
    // Given-up slots are judged by the first typeface only. They cannot also sit in the first
    // list, because there the first typeface's record had no character.
    for (int slot = 1; slot <= reach; ++slot) {
        const char32_t was = input.fontCodePage.character(model.glyph(first, slot).characterCode());
        if (was && std::find(input.giveUp.begin(), input.giveUp.end(), was) != input.giveUp.end())
            free.emplace_back(slot, true);
    }

    // The characters the code page cannot write leave the map; those given
    // up take new letters, the others are said.
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
        const char32_t c = plan.map.character(slot);
        if (!c || input.codePage.codeOf(c)) continue;
        plan.map.setCharacter(slot, 0);
        // Only slots within reach are reported as lost; those past it are unmapped silently.
        if (slot <= reach && std::find(input.giveUp.begin(), input.giveUp.end(), c) == input.giveUp.end())
            plan.lost.emplace_back(slot, c);
    }
    plan.original = plan.map;

    // Index into free; it advances only when a New letter takes a slot.
    size_t next = 0;
    for (char32_t letter : input.letters) {
        PlannedLetter planned;
        planned.letter = letter;
        int have = 0;
        // Only the lowest slot within reach counts, so a letter mapped only beyond reach is
        // treated as new.
        for (int slot = 1; slot <= reach && !have; ++slot)
            if (plan.map.character(slot) == letter) have = slot;
        if (have) {
            planned.kind = PlannedLetter::Kind::Have;
            planned.slot = have;
        } else if (!input.codePage.codeOf(letter)) {
            planned.kind = PlannedLetter::Kind::NotInCodePage;
        } else if (next < free.size()) {
            planned.slot = free[next].first;
            planned.givenUp = free[next].second;
            ++next;
        }
        plan.letters.push_back(planned);
    }
    // New letters enter the map only after all are chosen, so the Have search above saw the map
    // without them.
    for (const PlannedLetter& l : plan.letters)
        if (l.kind == PlannedLetter::Kind::New && l.slot) plan.map.setCharacter(l.slot, l.letter);
    plan.ok = true;
    return plan;
}

LetterRoomNeed roomNeededFor(const FontModel& model, int typeface, const RenderMap& map, char32_t letter) {
    LetterRoomNeed need;
    // A 0 base or an unmapped base leaves every field 0; otherwise the base's lowest slot in this
    // typeface gives width and height.
    const char32_t base = baseLetterOf(letter);
    const int slot = base ? map.lowestSlotOf(base) : 0;
    if (!slot) return need;
    const GlyphRecord r = model.glyph(typeface, slot);
    need.width = r.width();
    need.height = r.height();
    need.like = base;
    return need;
}

}  // namespace gw
