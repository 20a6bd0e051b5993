/*
 * GUI tests of the batch button Command8, which runs a width adjustment for each character in the
 * ticked ranges. SetUp opens a demo-like font and selects the first typeface. tick sets the four
 * range boxes. widthLines counts the info lines starting "Width Adjusted from ", so each test
 * compares that count before and after a click to learn how many glyphs the batch handled.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "gui/BlockDrawingCounter.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class Batch : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(2, 14);
        ui().Combo1->setCurrentIndex(0);
    }
    void tick(bool digits, bool upper, bool lower, bool rest) {
        ui().Check1->setChecked(digits);
        ui().Check2->setChecked(upper);
        ui().Check3->setChecked(lower);
        ui().Check4->setChecked(rest);
    }
    int widthLines() const { return int(infoLines().filter("Width Adjusted from ").size()); }
};

TEST_F(Batch, EachRangeBoxBatchesItsCharacters) {
    struct Case {
        bool digits, upper, lower, rest;
        int glyphs;
    };
    // Lowercase gives 26 glyphs, the rest range 13 and digits 10. With nothing ticked the batch
    // handles none, and only that case counts block drawings, expecting just the one redraw.
    for (const Case& c : {Case{false, false, true, false, 26}, Case{false, false, false, true, 13},
                          Case{true, false, false, false, 10}, Case{false, false, false, false, 0}}) {
        tick(c.digits, c.upper, c.lower, c.rest);
        const int before = widthLines();
        std::optional<BlockDrawingCounter> drawings;
        if (c.glyphs == 0) drawings.emplace(window());
        ui().Command8->click();
        EXPECT_EQ(widthLines() - before, c.glyphs);
        if (drawings) {
            EXPECT_EQ(drawings->count(), 1);  // only the redraw
        }
    }
}

TEST_F(Batch, RendersEveryGlyphFromItsOwnCharacterIncludingTheApostrophe) {
    tick(false, false, false, true);
    // The batch must still render the value it starts on. Each textChanged of Text13 is recorded,
    // so the joined string is every character the batch wrote, in slider order, ending with the
    // apostrophe at slider value 64.
    ui().HScroll1->setValue(26);  // the first "rest" value already on screen
    ui().Text13->setText("Q");    // typed by hand: must not be what goes into ":"
    QStringList rendered;
    QObject::connect(ui().Text13, &QLineEdit::textChanged, [&](const QString& t) { rendered << t; });
    ui().Command8->click();
    EXPECT_EQ(rendered.join(""), ":;<=>?@[\\]^_'");
    EXPECT_EQ(ui().HScroll1->value(), 64);
    EXPECT_EQ(ui().Text4->text(), "64");
}

TEST_F(Batch, SmallFontSkipsTheValuesItCannotTake) {
    RcfPlan plan = demoLikePlan(1);
    // With a 40-character set and every box ticked, only the slider values 16 to 40 exist: 40 - 16
    // + 1 = 25 glyphs, and the batch stops at 40.
    plan.charSet = std::string(40, 'x');
    open(writeFont(plan, "small.rcf"));
    ASSERT_TRUE(prompter_.messages.isEmpty());
    tick(true, true, true, true);
    const int before = widthLines();
    ui().Command8->click();
    EXPECT_EQ(widthLines() - before, 25);  // slider values 16..40
    EXPECT_EQ(ui().HScroll1->value(), 40);
}

TEST_F(Batch, SaveAfterABatchKeepsTheWidthOfZ) {
    tick(false, false, true, false);
    chooseDejaVu(20);  // wider than the cell: "z" reaches its right edge
    // The width of slot 91 is read from byte 22 of its record in the file. It must first match the
    // model, then differ after the batch, so that the saved file can show the new width.
    const int32_t inFile = int32At(font_.bytes, font_.glyphSlotOffset(1, 91) + 22);
    ASSERT_EQ(model().glyph(1, 91).width(), inFile);
    ui().Command8->click();
    const int z = model().glyph(1, 91).width();
    ASSERT_NE(z, inFile) << "the batch must change the width of \"z\" for the save to show anything";
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    EXPECT_EQ(int32At(readFile(path_), font_.glyphSlotOffset(1, 91) + 22), z);
    EXPECT_EQ(model().glyph(1, 91).width(), z);
}

TEST_F(Batch, NothingElseStartsWhileItRuns) {
    tick(true, true, true, true);
    const int dialogs = prompter_.fileDialogs;
    const QByteArray before = readFile(path_);
    // While the batch runs, other commands are fed in; the helper must report more than zero.
    // Afterwards no file dialog has opened, the file is unchanged and no "Saving:" line appears,
    // yet all 75 glyphs were done, ending on slider value 90.
    EXPECT_GT(runWhileCommandsArrive([&] { ui().Command8->click(); }), 0);
    EXPECT_EQ(prompter_.fileDialogs, dialogs);
    EXPECT_EQ(readFile(path_), before);
    EXPECT_EQ(widthLines(), 75);
    EXPECT_FALSE(infoLines().join("\n").contains("Saving:"));
    EXPECT_EQ(ui().HScroll1->value(), 90);
}

}  // namespace
}  // namespace gw::testsupport
