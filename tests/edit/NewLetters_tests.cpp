#include <gtest/gtest.h>

#include "edit/NewLetters.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {
namespace {

TEST(NewLetters, ALetterWithoutItsMarksIsItsBase) {
    struct Case {
        char32_t letter, base;
    };
    // Decomposed letters, the ones with a stroke that do not decompose, and
    // characters with no base letter.
    for (const Case& c : {Case{U'ź', U'z'}, Case{U'Ą', U'A'}, Case{U'é', U'e'}, Case{U'Ǻ', U'A'}, Case{U'ł', U'l'},
                          Case{U'Ł', U'L'}, Case{U'đ', U'd'}, Case{U'ø', U'o'}, Case{U'ß', U's'}, Case{U'z', U'\0'},
                          Case{U'ж', U'\0'}, Case{U'5', U'\0'}, Case{U'…', U'\0'}})
        EXPECT_EQ(baseLetterOf(c.letter), c.base) << uint32_t(c.letter);
}

// A typeface whose slots 2 to 5 stood for "a", "z", "{" and "|" (windows-1252
// codes), "a" measured 3, "z" 2, "{" 1 and "|" 3 empty columns at open, slot 6
// held no character but measured 4, slot 7 "}" measured 2 and slot 8 "~"
// measured 3. The map makes slots 4, 5, 6 and 8 new letters; counted with the
// font's own, their margins would make 3 the most common one.
class CopyMargin : public ::testing::Test {
protected:
    void SetUp() override {
        const std::pair<int, uint8_t> codes[] = {{2, 'a'}, {3, 'z'}, {4, '{'}, {5, '|'}, {6, 0}, {7, '}'}, {8, '~'}};
        for (const auto& [slot, code] : codes) {
            GlyphRecord r;
            r.setCharacterCode(code);
            model_.setGlyph(1, slot, r);
        }
        for (const auto& [slot, margin] : {std::pair{2, 3}, {3, 2}, {4, 1}, {5, 3}, {6, 4}, {7, 2}, {8, 3}})
            model_.setMargin(1, slot - 1, margin);
        opened_ = OpenedCodes::of(model_);
        QString error;
        ASSERT_TRUE(RenderMap::fromCsv("slot,character\n2,a\n3,z\n4,ź\n5,ж\n6,ą\n7,}\n8,ę\n", map_, error))
            << error.toStdString();
    }
    int marginOf(int slot) { return copyMarginOf(model_, 1, slot, &map_, &opened_); }

    FontModel model_;
    OpenedCodes opened_;
    RenderMap map_;
};

TEST_F(CopyMargin, ANewLetterKeepsItsBaseLettersMarginOrTheMostCommonOne) {
    EXPECT_EQ(newLetterSlots(opened_, map_, 1, {2, 3, 4, 5, 6, 7}), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(marginOf(2), 3);  // the font's own letters keep their own
    EXPECT_EQ(marginOf(3), 2);
    EXPECT_EQ(marginOf(4), 2);  // "ź" over "{": the margin of "z", not the 1 of "{"
    // "ж" has no base letter: the most common margin of the font's own glyphs
    // (2, twice, against 3 once; what the new letters' slots measured, 3
    // twice more, does not count).
    EXPECT_EQ(marginOf(5), 2);
    EXPECT_EQ(marginOf(8), 2);  // "ę": the font has no "e" to take it from
    // A record that stood for no character keeps what was measured in its cell.
    EXPECT_EQ(marginOf(6), 4);
    // Without the codes as opened, every slot keeps its own.
    EXPECT_EQ(copyMarginOf(model_, 1, 4, &map_, nullptr), 1);
}

}  // namespace
}  // namespace gw
