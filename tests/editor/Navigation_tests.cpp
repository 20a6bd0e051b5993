#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class Navigation : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        open(writeFont(demoLikePlan(3)));
        ASSERT_TRUE(prompter_.messages.isEmpty());
    }
};

TEST_F(Navigation, SliderValueNamesTheRenderedCharacter) {
    struct Case {
        int value;
        QString character;
    };
    for (const Case& c : {Case{16, "0"}, Case{33, "A"}, Case{64, "'"}, Case{90, "z"}, Case{93, "}"}}) {
        ui().HScroll1->setValue(c.value);
        EXPECT_EQ(ui().Text4->text(), QString::number(c.value));
        EXPECT_EQ(ui().Text13->text(), c.character) << c.value;
        EXPECT_EQ(ui().Label5->text(), c.character) << c.value;
    }
    // Outside 16..93 nothing is rendered: the character and the capture stay.
    ui().HScroll1->setValue(40);
    model().setCapture(0, 0, 77);
    ui().HScroll1->setValue(12);
    EXPECT_EQ(ui().Text13->text(), "H");
    EXPECT_EQ(model().capture(0, 0), 77);
    EXPECT_EQ(ui().Text4->text(), "12");
}

TEST_F(Navigation, SelectingATypefaceDrawsItsFirstBlockOnce) {
    ui().HScroll1->setValue(40);
    const int slider = ui().HScroll1->value();
    const int drawn = state().blockDrawings;
    ui().Combo1->setCurrentIndex(0);
    EXPECT_EQ(state().blockDrawings, drawn + 1);
    EXPECT_EQ(state().currentTypeface, 1);
    EXPECT_EQ(state().currentBlock, 1);
    EXPECT_EQ(ui().Combo2->currentIndex(), 0);
    EXPECT_EQ(ui().Combo2->count(), model().typeface(1).blockCount);
    EXPECT_EQ(ui().Combo2->itemText(ui().Combo2->count() - 1), QString::number(model().typeface(1).blockCount));
    EXPECT_EQ(ui().Text15->toPlainText(), "Details 1");
    EXPECT_EQ(ui().HScroll1->value(), slider);  // the slider does not move
    EXPECT_FALSE(state().skipNextBlockRedraw);
}

TEST_F(Navigation, BlockChosenByHandIsReplacedByTheGlyphsOwnOnTheNextMove) {
    ui().Combo1->setCurrentIndex(2);  // typeface 3 has the most blocks
    ASSERT_GE(ui().Combo2->count(), 2);
    ui().HScroll1->setValue(16);  // slot 17, in block 1
    int drawn = state().blockDrawings;
    ui().Combo2->setCurrentIndex(1);
    EXPECT_EQ(state().currentBlock, 2);
    EXPECT_EQ(state().blockDrawings, drawn + 1);
    drawn = state().blockDrawings;
    ui().HScroll1->setValue(17);
    EXPECT_EQ(state().currentBlock, model().glyph(3, 18).blockNumber() + 1);
    EXPECT_EQ(state().blockDrawings, drawn + 1);
}

TEST_F(Navigation, TypedGlyphNumbersMoveTheSliderWithinItsRange) {
    struct Case {
        QString typed;
        int value;
        QString shown;
    };
    const int maximum = ui().HScroll1->maximum();
    for (const Case& c : {Case{"07", 7, "7"}, Case{"abc", 0, "0"}, Case{"12.5", 12, "12"}, Case{"13.5", 14, "14"},
                          Case{"5000", maximum, QString::number(maximum)}, Case{"-4", 0, "0"}}) {
        ui().HScroll1->setValue(50);
        ui().Text4->setText(c.typed);
        EXPECT_EQ(ui().HScroll1->value(), c.value) << c.typed.toStdString();
        EXPECT_EQ(ui().Text4->text(), c.shown) << c.typed.toStdString();
        EXPECT_FALSE(state().sliderDriving);
    }
}

TEST_F(Navigation, TypingTheShownNumberShowsTheGlyphOnceWithoutMovingTheSlider) {
    ui().HScroll1->setValue(40);
    QSignalSpy moves(ui().HScroll1, &QScrollBar::valueChanged);
    // Something else in the character field and the capture, so that showing
    // and rendering the glyph again can be seen.
    ui().Text13->setText("Q");
    ASSERT_EQ(ui().Label5->text(), "Q");
    model().setCapture(0, 0, 1);
    ui().Text4->setText("40 ");
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(ui().Text13->text(), "H");
    EXPECT_EQ(ui().Label5->text(), "H");
    EXPECT_EQ(model().capture(0, 0), 0);  // the backdrop at the RenderLabel's corner
}

TEST_F(Navigation, SliderMaximumFollowsTheCharacterCountButNeverPassesTheLastSlot) {
    EXPECT_EQ(ui().HScroll1->maximum(), 100);
    RcfPlan big = demoLikePlan(1);
    big.charSet = std::string(1000, 'x');
    open(writeFont(big, "big.rcf"));
    ASSERT_TRUE(prompter_.messages.isEmpty());
    EXPECT_EQ(ui().HScroll1->maximum(), 299);
}

TEST_F(Navigation, RecordNamingAMissingBlockKeepsTheSelectionAndDrawsClipped) {
    RcfPlan plan = demoLikePlan(1);
    auto glyphs = plan.typefaces[0].glyphs;
    plan.typefaces[0].glyphs = [glyphs](int slot) {
        GlyphFields g = glyphs(slot);
        if (slot == 41) {
            g.blockNumber = 250;
            g.left = 120;
            g.width = 300;
            g.top = -5;
        }
        return g;
    };
    open(writeFont(plan, "odd.rcf"));
    ASSERT_TRUE(prompter_.messages.isEmpty());
    ui().HScroll1->setValue(39);
    const int block = state().currentBlock;
    ui().HScroll1->setValue(40);  // slot 41
    EXPECT_EQ(state().currentBlock, block);
    EXPECT_EQ(ui().Combo2->currentIndex(), block - 1);
}

TEST_F(Navigation, PropertiesShowNameAndDetailsOnTwoLines) {
    ui().Combo1->setCurrentIndex(1);
    trigger("mnuFileProperties");
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_EQ(prompter_.messages[0], "Size2\rDetails 2");
}

TEST(NavigationBeforeOpen, PropertiesShowOnlyTheLineBreak) {
    FontModel model;
    FakePrompter prompter;
    MainWindow window(model, &prompter);
    window.action("mnuFileProperties")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1);
    EXPECT_EQ(prompter.messages[0], "\r");
}

}  // namespace
}  // namespace gw::testsupport
