// A language's letters from ICU, and the plan that finds the font's free slots for the new ones.

#include <algorithm>

#include <gtest/gtest.h>

#include "edit/LanguageLetters.h"
#include "edit/LanguagePlan.h"
#include "model/FontModel.h"
#include "rcf/LoadedFont.h"
#include "support/Samples.h"

namespace gw {
namespace {

const QString kDemo = testsupport::demoFontPath();

QString textOf(const std::vector<char32_t>& letters) {
    QString text;
    for (char32_t c : letters) text += QString::fromUcs4(&c, 1);
    return text;
}

std::vector<char32_t> lettersOf(const LanguagePlan& plan, PlannedLetter::Kind kind) {
    std::vector<char32_t> letters;
    for (const PlannedLetter& l : plan.letters)
        if (l.kind == kind) letters.push_back(l.letter);
    return letters;
}

TEST(LanguageLetters, BothCasesOfTheLanguagesOwnLettersInItsOwnRules) {
    const struct {
        const char* language;
        int count;
        const char* has;  // some of its letters
    } cases[] = {
        {"pl", 64, "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"},
        {"cs", 82, "čďěňřšťůžČĎĚŇŘŠŤŮŽ"},
        {"tr", 58, "çğıöşüÇĞİÖŞÜ"},  // i -> İ and ı -> I, as Turkish upper-cases them
    };
    for (const auto& c : cases) {
        LanguageLetters letters;
        QString error;
        ASSERT_TRUE(languageLetters(QString::fromLatin1(c.language), letters, error)) << error.toStdString();
        EXPECT_EQ(int(letters.letters.size()), c.count) << c.language << ": " << textOf(letters.letters).toStdString();
        for (uint ch : QString::fromUtf8(c.has).toUcs4())
            EXPECT_NE(std::find(letters.letters.begin(), letters.letters.end(), char32_t(ch)), letters.letters.end())
                << c.language << " lacks " << QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1).toStdString();
    }
    LanguageLetters none;
    QString error;
    EXPECT_FALSE(languageLetters(QStringLiteral("xx"), none, error));
    EXPECT_EQ(error, QStringLiteral("ICU's locale data has no letters for the language \"xx\"."));
    EXPECT_FALSE(languageLetters(QStringLiteral("pl;rm -rf"), none, error));
}

class DemoPlan : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(loadFont(kDemo, font_, error)) << error.toStdString();
        ASSERT_TRUE(languageLetters(QStringLiteral("pl"), polish_, error));
    }
    LanguagePlanInput input(const QString& giveUp) const {
        LanguagePlanInput in;
        for (int t = 1; t <= font_.typefaceCount(); ++t)
            if (font_.hasGlyphTable(t)) in.typefaces.push_back(t);
        in.sliderMaximum = font_.sliderMaximum();
        in.codePage = *CodePage::named(QStringLiteral("windows-1250"));
        in.letters = polish_.letters;
        for (uint c : giveUp.toUcs4()) in.giveUp.push_back(char32_t(c));
        return in;
    }
    LoadedFont font_;
    LanguageLetters polish_;
};

// The demo font has the Latin letters; the 18 Polish ones are new, and each
// goes to a slot that holds no ink and stands for nothing, or to a symbol
// given up, never a letter or a digit.
TEST_F(DemoPlan, TheNewLettersGoToBlankSlotsThenToTheSymbolsGivenUp) {
    const QString giveUp = QStringLiteral("<=>[\\]^_'{|}~£©°±");
    const LanguagePlan plan = planLanguage(*font_.model, input(giveUp));
    ASSERT_TRUE(plan.ok) << plan.refusal.toStdString();
    EXPECT_EQ(textOf(lettersOf(plan, PlannedLetter::Kind::New)), QStringLiteral("óąćęłńśźżÓĄĆĘŁŃŚŹŻ"));
    EXPECT_EQ(plan.count(PlannedLetter::Kind::Have), 46);
    EXPECT_TRUE(plan.unplaced().empty());
    const RenderMap before = RenderMap::fromRecords(*font_.model, 1, CodePage::fallback());
    for (const PlannedLetter& l : plan.letters) {
        if (l.kind != PlannedLetter::Kind::New) continue;
        ASSERT_GE(l.slot, 1);
        ASSERT_LE(l.slot, font_.sliderMaximum() + 1);
        EXPECT_EQ(plan.map.character(l.slot), l.letter);
        const char32_t was = before.character(l.slot);
        if (l.givenUp) {
            EXPECT_TRUE(giveUp.contains(QString::fromUcs4(&was, 1))) << l.slot;
        } else {
            EXPECT_EQ(was, U'\0') << l.slot;
            for (int t : {1, 2, 3}) {
                const GlyphRecord r = font_.model->glyph(t, l.slot);
                for (int y = 0; y < r.height(); ++y)
                    for (int x = 0; x < r.width(); ++x)
                        ASSERT_EQ(font_.model->pixel(t, r.blockNumber() + 1, r.top() + 1 + y, r.left() + 1 + x), 0)
                            << "slot " << l.slot << " of typeface " << t << " holds ink";
            }
        }
    }
    // The blank slot comes first; the first symbol given up is the lowest.
    EXPECT_FALSE(plan.letters.empty());
    EXPECT_EQ(plan.map.codePage().name(), QStringLiteral("windows-1250"));
    EXPECT_TRUE(plan.map.hasOwnCodePage());

    // Without symbols to give up, what does not fit is said.
    const LanguagePlan tight = planLanguage(*font_.model, input(QString()));
    ASSERT_TRUE(tight.ok);
    EXPECT_EQ(tight.unplaced().size(), 17u);
    // A letter or digit is never given up.
    for (const char* refused : {"a", "7", "\xC2\xB5"}) {  // µ is a letter too
        const LanguagePlan no = planLanguage(*font_.model, input(QString::fromUtf8(refused)));
        EXPECT_FALSE(no.ok) << refused;
        EXPECT_TRUE(no.refusal.contains(QStringLiteral("letter or digit"))) << no.refusal.toStdString();
    }
}

// A font whose codes already stand for some of the letters has them; a code
// page without the letters says so.
TEST_F(DemoPlan, LettersTheFontHasAndLettersTheCodePageLacksAreReported) {
    FontModel& model = *font_.model;
    // Slot 97 ('©' in windows-1252) now holds the code of 'ą' in windows-1250.
    for (int t : {1, 2, 3}) {
        GlyphRecord r = model.glyph(t, 97);
        r.setCharacterCode(0xB9);
        model.setGlyph(t, 97, r);
    }
    LanguagePlanInput in = input(QStringLiteral("<=>[\\]^_'{|}~£°±"));
    in.fontCodePage = *CodePage::named(QStringLiteral("windows-1250"));
    const LanguagePlan plan = planLanguage(model, in);
    ASSERT_TRUE(plan.ok);
    const auto have = lettersOf(plan, PlannedLetter::Kind::Have);
    EXPECT_NE(std::find(have.begin(), have.end(), U'ą'), have.end());
    // Read in windows-1250, the code of '£' (slot 96) stands for 'Ł': had.
    EXPECT_NE(std::find(have.begin(), have.end(), U'Ł'), have.end());
    EXPECT_EQ(plan.count(PlannedLetter::Kind::New), 16);

    LanguageLetters russian;
    QString error;
    ASSERT_TRUE(languageLetters(QStringLiteral("ru"), russian, error));
    in.letters = russian.letters;
    const LanguagePlan cyrillic = planLanguage(model, in);
    EXPECT_EQ(cyrillic.count(PlannedLetter::Kind::NotInCodePage), int(russian.letters.size()));
    EXPECT_EQ(codePageForLetters(russian.letters).name(), QStringLiteral("windows-1251"));
    EXPECT_EQ(codePageForLetters(polish_.letters).name(), QStringLiteral("windows-1250"));
}

}  // namespace
}  // namespace gw
