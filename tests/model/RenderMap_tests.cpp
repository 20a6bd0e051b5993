/*
 * Checks the map from glyph slots to characters and the code pages behind it. A RenderMap is built
 * here in three ways: the built-in map that follows characterForSliderValue, one decoded from each
 * glyph record's character code in a chosen CodePage, and one read from a CSV of slot and
 * character that may name its own code page first. Each map's queries are then checked against
 * known slots, codes and coverage counts. CodePage tests pin down what every offered page decodes
 * to, and RenderMapSource tests parse the text that picks one of the three sources.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "model/CharacterMap.h"
#include "model/CodePage.h"
#include "model/RenderMap.h"
#include "model/RenderMapSource.h"
#include "support/WalkedFont.h"

namespace gw {
namespace {

using testsupport::GlyphFields;
using testsupport::RcfPlan;
using testsupport::WalkedFont;

// An unknown name fails the running test through EXPECT_TRUE but still returns a default CodePage,
// so the caller can go on.
CodePage page(const char* name) {
    const std::optional<CodePage> p = CodePage::named(QString::fromLatin1(name));
    EXPECT_TRUE(p.has_value()) << name;
    return p.value_or(CodePage{});
}

// A font of 190 characters whose records give slot 160 the code 0xBF and slot
// 148 the code 0xB3; every other record holds code 0.
RcfPlan polishCodes() {
    RcfPlan plan;
    // A character set of 190 entries gives the walked layout its charCount of 190.
    plan.charSet = std::string(190, 'x');
    plan.typefaces = {testsupport::typeface("Body", "1", 1)};
    // The builder asks this function for each slot's fields; only slots 160 and 148 differ from
    // the default glyph's code.
    plan.typefaces[0].glyphs = [](int slot) {
        GlyphFields g = testsupport::defaultGlyph(slot);
        g.characterCode = slot == 160 ? 0xBF : slot == 148 ? 0xB3 : 0;
        return g;
    };
    return plan;
}

TEST(RenderMap, RecordsMapDecodesEachSlotsOwnCodeInTheChosenCodePage) {
    const WalkedFont font(polishCodes());
    ASSERT_EQ(font.layout.charCount, 190);

    // Builds the map from typeface 1's records, decoding each record's code in windows-1250, so
    // code 0xBF on slot 160 becomes ż. The same records read in windows-1251 give other letters.
    const RenderMap cp1250 = RenderMap::fromRecords(font.model, 1, page("windows-1250"));
    EXPECT_EQ(cp1250.text(160), QStringLiteral("ż"));
    EXPECT_EQ(cp1250.text(148), QStringLiteral("ł"));
    // lowestSlotOf gives the smallest slot that holds the character; here ż sits on slot 160 only.
    EXPECT_EQ(cp1250.lowestSlotOf(U'ż'), 160);
    // characterOfCode decodes a raw code in the map's code page, whether or not any slot holds
    // that code.
    EXPECT_EQ(cp1250.characterOfCode(0xBF), U'ż');
    // Code 0 stands for nothing: only the two slots are mapped, both within reach.
    EXPECT_EQ(cp1250.coverage(190).withinReach, 2);
    EXPECT_EQ(cp1250.coverage(190).beyond, 0);
    // With the slider reaching slots 1 to n + 1, coverage(150) reaches slot 151, so slot 148
    // counts as within reach and slot 160 as beyond.
    EXPECT_EQ(cp1250.coverage(150).withinReach, 1);
    EXPECT_EQ(cp1250.coverage(150).beyond, 1);

    const RenderMap cp1251 = RenderMap::fromRecords(font.model, 1, page("windows-1251"));
    EXPECT_EQ(cp1251.text(160), QStringLiteral("ї"));
    EXPECT_EQ(cp1251.text(148), QStringLiteral("і"));
}

TEST(RenderMap, BuiltInMapIsTheCharacterMapOnEverySlot) {
    const RenderMap map;
    int mapped = 0;
    // The loop runs from -1 to two past the table so that slots outside it are seen to give '\0'
    // and empty text.
    for (int slot = -1; slot <= kFileGlyphSlots + 2; ++slot) {
        const bool inTable = slot >= 1 && slot <= kFileGlyphSlots;
        const char old = inTable ? characterForSliderValue(slot - 1) : '\0';  // slot k is slider value k - 1
        // The char goes through uint8_t before char32_t, so a byte above 0x7F cannot sign-extend.
        EXPECT_EQ(map.character(slot), char32_t(uint8_t(old))) << slot;
        EXPECT_EQ(map.text(slot), old ? QString(QLatin1Char(old)) : QString()) << slot;
        mapped += map.isMapped(slot);
    }
    // The mapped slots run from 17 ("0") to 94 ("}"): 94 - 17 + 1 = 78.
    EXPECT_EQ(mapped, 78);
    EXPECT_EQ(map.text(17), "0");
    EXPECT_EQ(map.text(65), "'");
    EXPECT_EQ(map.text(94), "}");
    // The slider reaches slots 1 to the character count + 1.
    EXPECT_EQ(map.coverage(100).withinReach, 78);
    EXPECT_EQ(map.coverage(100).beyond, 0);
    // coverage(40) reaches slots 1 to 41, so mapped slots 17 to 41 make 25 within reach, and slots
    // 42 to 94 make 53 beyond.
    EXPECT_EQ(map.coverage(40).withinReach, 41 - 16);
    EXPECT_EQ(map.coverage(40).beyond, 94 - 41);
    // At 93 the reach ends at slot 94, the last mapped one; at 92 it ends at 93, leaving only slot
    // 94 beyond.
    EXPECT_EQ(map.coverage(93).withinReach, 78);
    EXPECT_EQ(map.coverage(92).beyond, 1);
    // A map without a code page of its own shows record codes in windows-1252.
    EXPECT_EQ(map.codePage().name(), "windows-1252");
    EXPECT_EQ(map.characterOfCode(0x80), U'€');
    // Code 256 lies outside one byte, so it decodes to nothing.
    EXPECT_EQ(map.characterOfCode(256), U'\0');
}

TEST(CodePage, EveryOfferedCodePageDecodesHereWithoutControlsOrUndefinedMarks) {
    ASSERT_GE(offeredCodePages().size(), 16);
    for (const QString& name : offeredCodePages()) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<CodePage> p = CodePage::named(name);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->name(), name);
        for (int code = 0; code <= 255; ++code) {
            const char32_t c = p->character(code);
            // Codes below 32 and code 127 must decode to nothing, and codes 32 to 126 to
            // themselves.
            if (code < 32 || code == 127) {
                EXPECT_EQ(c, U'\0') << code;
            } else if (code < 127) {
                EXPECT_EQ(c, char32_t(code)) << code;  // every offered page is ASCII below 127
            }
            // No code may give a C1 control (U+0080 to U+009F) or U+FFFD, the replacement
            // character.
            EXPECT_FALSE(c >= 0x80 && c <= 0x9F) << code;
            EXPECT_NE(c, 0xFFFDu) << code;
        }
    }
    // UTF-8 is not a single-byte page, so named refuses it, just as it refuses an unknown number.
    EXPECT_FALSE(CodePage::named(QStringLiteral("UTF-8")).has_value());
    EXPECT_FALSE(CodePage::named(QStringLiteral("windows-9999")).has_value());
    // Names match regardless of case and come back in the page's own spelling.
    EXPECT_EQ(CodePage::named(QStringLiteral("koi8-r"))->name(), "KOI8-R");
}

// The code page every map starts in is built from its own table; it must be
// the one the decoder gives for windows-1252, code for code.
TEST(CodePage, TheFallbackIsWindows1252AsTheDecoderHasIt) {
    const std::optional<CodePage> decoded = CodePage::named(QStringLiteral("windows-1252"));
    ASSERT_TRUE(decoded);
    // The fallback must agree with the decoder in name and in every one of the 256 codes.
    EXPECT_EQ(CodePage::fallback().name(), decoded->name());
    for (int code = 0; code <= 255; ++code)
        EXPECT_EQ(uint32_t(CodePage::fallback().character(code)), uint32_t(decoded->character(code))) << code;
}

TEST(CodePage, UndefinedCodesAndC1ControlsStandForNothing) {
    struct Case {
        const char* page;
        int code;
        char32_t expected;
    };
    // Each case gives a page, a code and the expected character; 0 marks a code that is undefined
    // or a C1 control and must decode to nothing.
    const Case cases[] = {
        {"windows-1252", 0x80, U'€'}, {"windows-1252", 0x81, 0},      // Qt gives U+0081 for the undefined 0x81
        {"windows-1252", 0x9D, 0},    {"windows-1251", 0x98, 0},      {"windows-1251", 0xC0, U'А'},
        {"windows-1253", 0xD2, 0},    {"windows-1253", 0xC1, U'Α'},   {"windows-1254", 0xF0, U'ğ'},
        {"windows-1257", 0xA1, 0},    {"windows-1257", 0xE6, U'ę'},   {"ISO-8859-1", 0x85, 0},
        {"ISO-8859-1", 0xA3, U'£'},   {"ISO-8859-2", 0xB3, U'ł'},     {"ISO-8859-5", 0xD0, U'а'},
        {"ISO-8859-9", 0xFD, U'ı'},   {"KOI8-R", 0xC1, U'а'},         {"KOI8-U", 0xA4, U'є'},
        {"IBM437", 0x82, U'é'},       {"IBM850", 0x9B, U'ø'},         {"IBM852", 0x88, U'ł'},
        {"IBM866", 0x80, U'А'},       {"windows-1250", 0xBF, U'ż'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page(c.page).character(c.code), c.expected) << c.page << " " << c.code;
    // codeOf is the reverse lookup; a character the page lacks gives nullopt.
    EXPECT_EQ(page("windows-1250").codeOf(U'ż'), 0xBF);
    EXPECT_EQ(page("windows-1250").codeOf(U'ж'), std::nullopt);
}

TEST(RenderMap, CsvMapReadsSlotAndCharacterAndIgnoresFurtherColumns) {
    // The input mixes CRLF and LF endings, a blank line, a third column after the header, and
    // quoted fields in which a doubled quote stands for one quote. It also has an empty character
    // field and a slot padded with spaces.
    const QByteArray csv = "\xEF\xBB\xBFslot,character,block\r\n"
                           "150,\xC5\xBC,3\r\n"          // ż
                           "\r\n"
                           "151,\",\"\n"                   // a quoted comma
                           "152,\"\"\"\",0,1,2\n"          // a quoted quote, more columns
                           "153,\" \"\n"                   // a space
                           "5,\n"                          // unmapped, as glyphs.csv writes it
                           " 20 ,\xC5\xBC\n";             // the same letter on a lower slot
    RenderMap map;
    QString error;
    ASSERT_TRUE(RenderMap::fromCsv(csv, map, error)) << error.toStdString();
    EXPECT_EQ(map.text(150), QStringLiteral("ż"));
    EXPECT_EQ(map.text(151), ",");
    EXPECT_EQ(map.text(152), "\"");
    EXPECT_EQ(map.text(153), " ");
    // A row with an empty character field leaves its slot unmapped rather than mapping it to empty
    // text.
    EXPECT_FALSE(map.isMapped(5));
    // Reading a CSV replaces the whole map rather than merging into the built-in one.
    EXPECT_FALSE(map.isMapped(17));  // nothing of the built-in map stays
    // ż is given on both 150 and 20, and the lower slot wins.
    EXPECT_EQ(map.lowestSlotOf(U'ż'), 20);
    EXPECT_EQ(map.lowestSlotOf(U'q'), 0);
    // coverage(100) reaches slots 1 to 101, so only slot 20 is within reach and slots 150 to 153
    // are the 4 beyond.
    EXPECT_EQ(map.coverage(100).withinReach, 1);
    EXPECT_EQ(map.coverage(100).beyond, 4);

    // Saved and read back it is the same map.
    EXPECT_EQ(map.toCsv(), QByteArray("slot,character\n20,\xC5\xBC\n150,\xC5\xBC\n151,\",\"\n152,\"\"\"\"\n153,\" \"\n"));
    // toCsv writes a header and the rows in slot order, quotes any field holding a comma, quote or
    // space, and drops further columns; reading that text back must give an equal map, and the
    // empty map must round-trip too.
    RenderMap again;
    ASSERT_TRUE(RenderMap::fromCsv(map.toCsv(), again, error)) << error.toStdString();
    EXPECT_EQ(again, map);
    ASSERT_TRUE(RenderMap::fromCsv(RenderMap().toCsv(), again, error));
    EXPECT_EQ(again, RenderMap());
}

TEST(RenderMap, CsvMapRefusesEachBadLineNamingIt) {
    struct Case {
        QByteArray line;
        const char* why;
    };
    // Each "why" text need only be part of the error. Slots must lie in 1 to 190, and the field
    // must be exactly one character, where a combining accent or a leading space counts as a
    // second one. The field must also be UTF-8 and not a control, and no slot may repeat.
    const Case cases[] = {
        {"x,a", "the slot \"x\" is not a whole number"},
        {"0,a", "slot 0 is not one of the glyph table's slots 1 to 190"},
        {"191,a", "slot 191 is not one of the glyph table's slots 1 to 190"},
        {"-3,a", "slot -3 is not one of"},
        {"7,ab", "the character field \"ab\" holds 2 characters, not one"},
        {"7,e\xCC\x81", "holds 2 characters"},  // e and a combining accent
        {"7, a", "holds 2 characters"},
        {"7", "it has no character field"},
        {"7,\"a", "a quoted field is not closed"},
        {"7,\"a\"b", "text follows a closing quote"},
        {"7,\xFF", "the character field is not UTF-8 text"},
        {"7,\t", "the character U+0009 is a control character"},
        {"7,\xC2\x85", "the character U+0085 is a control character"},
        {"1,b", "slot 1 is already given on line 2"},
    };
    for (const Case& c : cases) {
        const QByteArray csv = "slot,character\n1,a\n" + c.line + "\n9,z\n";
        RenderMap map;
        QString error;
        EXPECT_FALSE(RenderMap::fromCsv(csv, map, error)) << c.line.constData();
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 3: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
        // Comparing with a default map shows that even the good row before the bad one is thrown
        // away.
        EXPECT_EQ(map, RenderMap()) << "a refused map leaves the map as it was";
    }
    // A header only on the first line: "slot" further down is a bad slot.
    RenderMap map;
    QString error;
    EXPECT_FALSE(RenderMap::fromCsv("1,a\nslot,character\n", map, error));
    EXPECT_EQ(error, QStringLiteral("line 2: the slot \"slot\" is not a whole number"));
}

// A map names the code page its letters are judged and written in on a line
// of its own, first; saved, it keeps it.
TEST(RenderMap, CsvMapNamesItsCodePageOnItsFirstLine) {
    RenderMap map;
    QString error;
    // The page name is matched regardless of case and kept in its own spelling, which toCsv writes
    // back in lower case.
    ASSERT_TRUE(RenderMap::fromCsv("codepage,Windows-1250\r\nslot,character\n160,\xC5\xBC\n", map, error))
        << error.toStdString();
    EXPECT_TRUE(map.hasOwnCodePage());
    EXPECT_EQ(map.codePage().name(), QStringLiteral("windows-1250"));
    EXPECT_EQ(map.characterOfCode(0xBF), U'ż');  // windows-1252 has "¿" there
    EXPECT_EQ(map.text(160), QStringLiteral("ż"));
    EXPECT_EQ(map.toCsv(), QByteArray("codepage,windows-1250\nslot,character\n160,\xC5\xBC\n"));
    RenderMap again;
    ASSERT_TRUE(RenderMap::fromCsv(map.toCsv(), again, error));
    EXPECT_EQ(again.codePage().name(), QStringLiteral("windows-1250"));
    // Without the line: no code page of its own, none written.
    ASSERT_TRUE(RenderMap::fromCsv("160,a\n", again, error));
    EXPECT_FALSE(again.hasOwnCodePage());
    EXPECT_EQ(again.codePage().name(), CodePage::fallback().name());
    EXPECT_FALSE(again.toCsv().contains("codepage"));

    struct Case {
        QByteArray csv;
        const char* why;
    };
    const Case cases[] = {
        {"codepage,utf-8\n1,a\n", "line 1: \"utf-8\" is not one of the code pages"},
        {"codepage\n1,a\n", "line 1: \"\" is not one of the code pages"},
        {"1,a\ncodepage,windows-1250\n", "line 2: the code page line must be the first line"},
        {"slot,character\ncodepage,windows-1250\n", "line 2: the code page line must be the first line"},
        {"codepage,windows-1250\ncodepage,windows-1250\n", "line 2: the code page line must be the first line"},
    };
    for (const Case& c : cases) {
        RenderMap kept;
        EXPECT_FALSE(RenderMap::fromCsv(c.csv, kept, error)) << c.csv.constData();
        EXPECT_TRUE(error.startsWith(QLatin1String(c.why))) << error.toStdString();
        // After a refused input the map gains no code page.
        EXPECT_FALSE(kept.hasOwnCodePage());
    }
}

TEST(RenderMapSource, ParsesBuiltInRecordsAndPaths) {
    struct Case {
        const char* text;
        bool ok;
        RenderMapSource::Kind kind;
        const char* codePage;
        const char* canonical;
    };
    using K = RenderMapSource::Kind;
    // "built-in" and "records:" followed by a page are keywords; anything else, even "./built-in",
    // is a file path. Page names come back in their own spelling, as text() shows, while empty
    // text and a records source without a known page are refused.
    const Case cases[] = {
        {"built-in", true, K::BuiltIn, "", "built-in"},
        {"records:windows-1250", true, K::Records, "windows-1250", "records:windows-1250"},
        {"records:ibm866", true, K::Records, "IBM866", "records:IBM866"},
        {"maps/pl.csv", true, K::File, "", "maps/pl.csv"},
        {"./built-in", true, K::File, "", "./built-in"},
        {"records:UTF-8", false, K::BuiltIn, "", ""},
        {"records:", false, K::BuiltIn, "", ""},
        {"", false, K::BuiltIn, "", ""},
    };
    for (const Case& c : cases) {
        // The source starts as a File with path "kept", so a refused parse can be seen to leave it
        // untouched.
        RenderMapSource source;
        source.kind = K::File;
        source.path = QStringLiteral("kept");
        QString error;
        EXPECT_EQ(RenderMapSource::parse(QString::fromUtf8(c.text), source, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(source.path, "kept") << "a refused source leaves the source as it was";
            continue;
        }
        EXPECT_EQ(source.kind, c.kind) << c.text;
        EXPECT_EQ(source.codePage, QString::fromLatin1(c.codePage)) << c.text;
        EXPECT_EQ(source.text(), QString::fromLatin1(c.canonical)) << c.text;
    }
    RenderMapSource source;
    QString error;
    EXPECT_FALSE(RenderMapSource::parse(QStringLiteral("records:cp999"), source, error));
    // The error for an unknown page lists the offered page names.
    EXPECT_TRUE(error.contains(QLatin1String("windows-1250, windows-1251"))) << error.toStdString();
}

}  // namespace
}  // namespace gw
