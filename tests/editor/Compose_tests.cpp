/*
 * Tests that accented letters are composed from a base glyph of the pixel font plus a mark, taken
 * from the font itself or from the render font. The body must match the base pixel for pixel, and
 * the mark must be the only ink added. Marks that lack rows above the body are fitted or refused,
 * letters without a base are refused, and the render font's size is matched to the typeface's
 * letter heights. Each test builds the font, its render map and its opened codes first, then calls
 * composeLetter through the fixture's input(). The batch case runs the same composition through
 * composingHook and runBatch.
 */
#include <QFontDatabase>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "edit/Batch.h"
#include "edit/CaptureRenderer.h"
#include "edit/CellRules.h"
#include "edit/LetterComposer.h"
#include "edit/LetterInk.h"
#include "edit/MarginScan.h"
#include "edit/NewLetters.h"
#include "edit/SizeMatch.h"
#include "model/FontEdit.h"
#include "model/RenderMap.h"
#include "support/PixelFont.h"
#include "support/WalkedFont.h"
#include "views/RenderLabelLook.h"

namespace gw::testsupport {
namespace {

// The pixel font with its letters and marks mapped as they stand, and new
// letters on the spare slots from 100.
RenderMap pixelFontMap(const QString& newLetters) {
    // Letters and marks keep their own slots: i = 0 gives "34,A" and "66,a", and i = 25 gives
    // "59,Z" and "91,z".
    QString csv = QStringLiteral("slot,character\n");
    for (int i = 0; i < 26; ++i) {
        csv += QStringLiteral("%1,%2\n").arg(34 + i).arg(QChar('A' + i));
        csv += QStringLiteral("%1,%2\n").arg(66 + i).arg(QChar('a' + i));
    }
    csv += QStringLiteral("%1,\u00B4\n%2,\u00A8\n").arg(kPixelFontAcuteSlot).arg(kPixelFontDiaeresisSlot);
    // Splitting by code point gives each new letter exactly one spare slot, even one outside the
    // BMP, so letter i lands on kPixelFontSpareFirst + i.
    const std::u32string letters = newLetters.toStdU32String();
    for (size_t i = 0; i < letters.size(); ++i)
        csv += QStringLiteral("%1,%2\n").arg(kPixelFontSpareFirst + int(i)).arg(QString::fromUcs4(&letters[i], 1));
    RenderMap map;
    QString error;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(RenderMap::fromCsv(csv.toUtf8(), map, error)) << error.toStdString();
    return map;
}

// Only the family and pixel size are set; the scene parameter is not read.
RenderSettings dejaVuAt(const RenderScene& scene, int pixelSize) {
    RenderFontChoice choice;
    choice.family = QStringLiteral("DejaVu Sans");
    choice.pixelSize = pixelSize;
    RenderSettings settings;
    settings.font = choice;
    (void)scene;
    return settings;
}

class Compose : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test renders with DejaVu Sans, so a system without it stops here rather than
        // failing later on pixel counts.
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        scene_ = systemRenderScene();
    }
    // The composition runs for typeface 1. The mark font is sized to the typeface's letter
    // heights, or to 10 px when no size match is found.
    ComposeInput input(const WalkedFont& font, const RenderMap& map, const OpenedCodes& opened, int slot) {
        ComposeInput in;
        in.typeface = 1;
        in.slot = slot;
        in.map = &map;
        in.opened = &opened;
        in.scene = scene_;
        const std::optional<SizeMatch> match = matchedPixelSize(font.model, 1, map, opened, scene_, RenderSettings{});
        in.markSettings = dejaVuAt(scene_, match ? match->pixelSize : 10);
        return in;
    }
    RenderScene scene_;
};

TEST_F(Compose, TheBodyIsTheBaseGlyphPixelForPixelAndTheMarkIsTheOnlyInkAdded) {
    struct Case {
        const char* letter;
        int baseSlot;
        MarkPlace place;
        int markSlot;  // 0: the render font's
    };
    // A markSlot of 0 means the mark is drawn by the render font; any other value is the pixel
    // font's own mark glyph slot.
    const Case cases[] = {
        {"\u00C1", 34, MarkPlace::Above, kPixelFontAcuteSlot},     // Á: the font's own "´"
        {"\u010C", 36, MarkPlace::Above, 0},                       // Č: the render font's caron
        {"\u00C5", 34, MarkPlace::Above, 0},                       // Å: ring, the font has no "°"
        {"\u00C4", 34, MarkPlace::Above, kPixelFontDiaeresisSlot}, // Ä: the font's own "¨"
        {"\u0105", 66, MarkPlace::Below, 0},                       // ą: ogonek
        {"\u00E7", 68, MarkPlace::Below, 0},                       // ç: cedilla
        {"\u0110", 37, MarkPlace::Through, 0},                     // Đ: stroke
    };
    QString letters;
    for (const Case& c : cases) letters += QString::fromUtf8(c.letter);
    const WalkedFont font(pixelFontPlan());
    const RenderMap map = pixelFontMap(letters);
    const OpenedCodes opened = OpenedCodes::of(font.model);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.letter);
        // Letters were mapped in case order, so case i sits on spare slot kPixelFontSpareFirst +
        // i.
        const int slot = kPixelFontSpareFirst + int(i);
        const ComposedLetter letter = composeLetter(font.model, input(font, map, opened, slot));
        ASSERT_TRUE(letter.composed) << letter.why.toStdString();
        EXPECT_EQ(letter.baseSlot, c.baseSlot);
        EXPECT_EQ(letter.place, c.place);
        EXPECT_EQ(letter.markSlot, c.markSlot);
        // With the default plan, every mark fits as drawn: nothing is cut off and nothing is
        // flattened.
        EXPECT_FALSE(letter.cut.any());
        EXPECT_FALSE(letter.fitted);

        const Capture base = recallCapture(font.model, 1, c.baseSlot);
        // The sentinels 999 and -1 are replaced by the first inked base row; the body's row range
        // bounds where each kind of mark may fall.
        int bodyTop = 999, bodyBottom = -1;
        for (int y = 0; y <= base.cell.heightLess1; ++y)
            for (int x = 0; x <= base.cell.widthLess1; ++x)
                if (base.at(x, y) > 0) {
                    bodyTop = std::min(bodyTop, y);
                    bodyBottom = std::max(bodyBottom, y);
                    EXPECT_EQ(letter.capture.at(x, y), base.at(x, y)) << x << "," << y;
                }
        // The added ink: its rows, and its pixels.
        int added = 0, addedTop = 999, addedLeft = 999;
        for (int y = 0; y <= letter.capture.cell.heightLess1; ++y)
            for (int x = 0; x <= letter.capture.cell.widthLess1; ++x) {
                // Any pixel that differs from the base counts as mark ink. For Above, y < bodyTop
                // - 1 requires at least one blank row between the mark and the body.
                if (letter.capture.at(x, y) == base.at(x, y)) continue;
                ++added;
                addedTop = std::min(addedTop, y);
                addedLeft = std::min(addedLeft, x);
                if (c.place == MarkPlace::Above) EXPECT_LT(y, bodyTop - 1) << "a blank row stays between mark and body";
                if (c.place == MarkPlace::Below) EXPECT_GT(y, bodyBottom);
                if (c.place == MarkPlace::Through) EXPECT_TRUE(y >= bodyTop && y <= bodyBottom);
            }
        EXPECT_GT(added, 0);
        // The art grid is laid at the top-left of the added ink. Matching every cell, together
        // with added == artInk, shows that the mark was copied unscaled and that no other pixel
        // changed.
        if (c.markSlot != 0) {
            // The font's own mark glyph's ink, as drawn.
            const QStringList art = pixelFontArt(c.markSlot == kPixelFontAcuteSlot ? QChar(0x00B4) : QChar(0x00A8));
            int artInk = 0;
            for (int y = 0; y < art.size(); ++y)
                for (int x = 0; x < art[y].size(); ++x) {
                    const bool ink = art[y][x] == QLatin1Char('#');
                    artInk += ink;
                    EXPECT_EQ(letter.capture.at(addedLeft + x, addedTop + y), ink ? 255 : 0) << x << "," << y;
                }
            EXPECT_EQ(added, artInk);
        }
    }

    // Copied by the batch through the composing hook: the width and right
    // margin are the base's own.
    FontModel& model = const_cast<FontModel&>(font.model);
    // Margins are scanned over slots 0 to 149 before the batch, so that rightMargin compares
    // scanned values. The cast is needed because WalkedFont exposes its model as const.
    scanMargins(model, 1, 0, 149);
    BatchInput batch;
    batch.typeface = 1;
    batch.map = &map;
    batch.opened = &opened;
    batch.scene = scene_;
    batch.settings = dejaVuAt(scene_, 12);
    for (size_t i = 0; i < std::size(cases); ++i) batch.glyphSlots.push_back(kPixelFontSpareFirst + int(i));
    QStringList whole;
    // The hook uses the same mark settings as composeLetter above. Its callback records a note for
    // each slot it reports, and no note is expected.
    batch.captureFor = composingHook(
        model, {1, &map, &opened, scene_, input(font, map, opened, kPixelFontSpareFirst).markSettings, false},
        [&whole](int slot, const QString& note) { whole << QStringLiteral("%1: %2").arg(slot).arg(note); });
    const BatchRun run = runBatch(model, batch);
    EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
    ASSERT_EQ(run.copied.size(), std::size(cases));
    // runBatch returns its changes as an edit; redo applies them to the model before widths and
    // margins are read.
    run.edit.redo(model);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].letter);
        const BatchGlyph& glyph = run.copied[i];
        // The note for each copied glyph must name its base slot.
        EXPECT_TRUE(glyph.fallbackNote.contains(QStringLiteral("' composed from slot %1").arg(cases[i].baseSlot)))
            << glyph.fallbackNote.toStdString();
        const int slot = kPixelFontSpareFirst + int(i);
        EXPECT_EQ(model.glyph(1, slot).width(), model.glyph(1, cases[i].baseSlot).width());
        EXPECT_EQ(rightMargin(model, 1, 1, cellBoxOfGlyph(model, 1, slot)),
                  rightMargin(model, 1, 1, cellBoxOfGlyph(model, 1, cases[i].baseSlot)));
    }
}

// A 2-row acute needs 3 free rows: 2 for the mark and 1 blank. With 2 rows the blank row goes,
// with 1 row the mark is flattened to 1 row, and with 0 rows the letter is rendered instead. The
// 1-row diaeresis needs 2 rows.
TEST_F(Compose, AMarkWithoutTheRowsAboveTheBodyIsFittedByTheRuleOrTheLetterIsRenderedAndNamed) {
    // The font's "´" is 2 rows high; "¨" 1 row.
    struct Case {
        int rowsAbove;
        const char* letter;
        bool composed;
        int markRows;
        const char* said;
    };
    const Case cases[] = {
        {3, "\u00C1", true, 2, nullptr},
        {2, "\u00C1", true, 2, "no blank row between the mark and the body"},
        {1, "\u00C1", true, 1, "the mark flattened from 2 to 1 row, no blank row between it and the body"},
        {0, "\u00C1", false, 0, "rendered, not composed: its cell has no row above the body for the mark"},
        {2, "\u00C4", true, 1, nullptr},
        {1, "\u00C4", true, 1, "no blank row between the mark and the body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " with " + std::to_string(c.rowsAbove) + " rows above");
        const WalkedFont font(pixelFontPlan(c.rowsAbove));
        const RenderMap map = pixelFontMap(QString::fromUtf8(c.letter));
        const OpenedCodes opened = OpenedCodes::of(font.model);
        const ComposedLetter letter = composeLetter(font.model, input(font, map, opened, kPixelFontSpareFirst));
        EXPECT_EQ(letter.composed, c.composed) << letter.why.toStdString();
        const QString line = describeComposition(QString::fromUtf8(c.letter), map, letter);
        if (c.said) EXPECT_TRUE(line.contains(QString::fromUtf8(c.said))) << line.toStdString();
        // A refused letter has no composed capture to check, so only its description is tested.
        if (!c.composed) continue;
        EXPECT_EQ(letter.markRows, c.markRows);
        // A letter counts as fitted exactly when the description is expected to say how the rule
        // changed it.
        EXPECT_EQ(letter.fitted, c.said != nullptr);
        EXPECT_FALSE(letter.cut.any());
        // The body stays where the base glyph has it: the letter sits in the line as its base does.
        const Capture base = recallCapture(font.model, 1, 34);
        for (int y = 0; y <= base.cell.heightLess1; ++y)
            for (int x = 0; x <= base.cell.widthLess1; ++x)
                if (base.at(x, y) > 0) EXPECT_EQ(letter.capture.at(x, y), base.at(x, y));
    }
}

TEST_F(Compose, LettersWithoutABaseInTheTypefaceAreNotComposedAndSayWhy) {
    const WalkedFont font(pixelFontPlan());
    // None of these four letters is expected to find a base to compose on.
    const RenderMap map = pixelFontMap(QStringLiteral("\u00DF\u00E6\u0416\u00ED"));  // ß æ Ж í
    const OpenedCodes opened = OpenedCodes::of(font.model);
    for (int slot = kPixelFontSpareFirst; slot < kPixelFontSpareFirst + 4; ++slot) {
        const ComposedLetter letter = composeLetter(font.model, input(font, map, opened, slot));
        EXPECT_FALSE(letter.composed) << slot;
        // The description is built from the slot's own letter, which is read back from the map.
        EXPECT_TRUE(describeComposition(map.text(slot), map, letter).contains("rendered, not composed: "));
    }
}

// The pixel font's capital and small heights are 7 and 5 pixels.
TEST_F(Compose, MatchSizeGivesTheRenderFontTheTypefacesCapitalAndSmallHeights) {
    const WalkedFont font(pixelFontPlan());
    const RenderMap map = pixelFontMap(QString());
    const OpenedCodes opened = OpenedCodes::of(font.model);
    const std::optional<SizeMatch> match =
        matchedPixelSize(font.model, 1, map, opened, scene_, dejaVuAt(scene_, 40));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->fontCapital, 7);
    EXPECT_EQ(match->fontSmall, 5);
    // The matched size may miss the two heights by at most one pixel in total.
    EXPECT_LE(std::abs(match->renderCapital - 7) + std::abs(match->renderSmall - 5), 1);
    // withPixelSize must replace only the size; the starting 40 px does not survive.
    EXPECT_EQ(withPixelSize(scene_, dejaVuAt(scene_, 40), match->pixelSize).font->pixelSize, match->pixelSize);
}

// The capture sees ink above the label's top: a cell moved up by the adjusts
// holds the caron of "Č", and the check names the rows a cell at the label's
// top cuts off.
TEST_F(Compose, TheCaptureSeesInkAboveTheFontsAscentAndACutAtTheTopIsNamed) {
    // A point size, not a pixel size, is used here; at 13 pt the caron is expected to rise above
    // the label.
    RenderFontChoice choice;
    choice.family = QStringLiteral("DejaVu Sans");
    choice.pointSize = 13;
    RenderSettings settings;
    settings.font = choice;
    ASSERT_TRUE(QFontMetrics(fontOf(choice)).inFontUcs4(0x010C));
    const LetterCheck check(scene_, settings);
    const InkBox ink = check.inkBox(QStringLiteral("\u010C"));
    // A negative ink.top is the number of rows inked above the label's top.
    ASSERT_LT(ink.top, 0) << "the caron rises above the label's top at 13 pt";
    // Less-one fields: 19 and 23 give the 20 x 24 cell named in the message. For ink.top = -2,
    // topRows is 2 and the message says "lost 2 rows".
    const CellBox cell{1, 1, 19, 23};
    const InkCut cut = inkCutBy(ink, cell);
    EXPECT_EQ(cut.topRows, -ink.top);
    EXPECT_EQ(describeInkCut(30, QStringLiteral("\u010C"), cut, cell),
              QStringLiteral("Slot 30 '\u010C' lost %1 %2 at the top of ink to its 20 x 24 cell")
                  .arg(-ink.top)
                  .arg(-ink.top == 1 ? "row" : "rows"));

    // Moved up by those rows, the cell captures the caron.
    RenderSettings up = settings;
    // Adjusting the top by ink.top moves the cell up by exactly the rows that were cut.
    up.topAdjust = ink.top;
    const Capture moved = renderCapture(scene_, up, QStringLiteral("\u010C"), cell);
    // An empty string gives the background, so any top-row pixel that differs from it is caron
    // ink.
    const Capture blank = renderCapture(scene_, up, QString(), cell);
    bool topRowInked = false;
    for (int x = 0; x <= cell.widthLess1; ++x) topRowInked = topRowInked || moved.at(x, 0) != blank.at(x, 0);
    EXPECT_TRUE(topRowInked);
    // With the moved settings, the ink box fits inside the same cell.
    EXPECT_FALSE(inkCutBy(LetterCheck(scene_, up).inkBox(QStringLiteral("\u010C")), cell).any());
}

}  // namespace
}  // namespace gw::testsupport
