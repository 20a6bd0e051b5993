#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "gui/BlockDrawingCounter.h"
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
    BlockDrawingCounter drawings(window());
    ui().Combo1->setCurrentIndex(0);
    EXPECT_EQ(drawings.count(), 1);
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
    BlockDrawingCounter drawings(window());
    ui().Combo2->setCurrentIndex(1);
    EXPECT_EQ(state().currentBlock, 2);
    EXPECT_EQ(drawings.count(), 1);
    ui().HScroll1->setValue(17);
    EXPECT_EQ(state().currentBlock, model().glyph(3, 18).blockNumber() + 1);
    EXPECT_EQ(drawings.count(), 2);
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

// Only the selected index counts: text typed into a selector's text part
// selects nothing, whether editing ends with Return or by leaving the field,
// and the text part then shows the selected item again.
TEST_F(Navigation, TextTypedIntoASelectorSelectsNothing) {
    ui().Combo1->setCurrentIndex(1);  // typeface 2
    ui().Combo2->setCurrentIndex(0);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    struct Case {
        QComboBox* combo;
        QString typed;  // the text of another item
        bool byReturn;  // otherwise by leaving the field
    };
    for (const Case& c : {Case{ui().Combo1, "Size3", true}, Case{ui().Combo1, "size1", false},
                          Case{ui().Combo2, "2", true}, Case{ui().Combo2, "3", false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const int index = c.combo->currentIndex();
        const int typeface = state().currentTypeface, block = state().currentBlock;
        QSignalSpy changes(c.combo, &QComboBox::currentIndexChanged);
        BlockDrawingCounter drawings(window());
        c.combo->setFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == c.combo || focus == c.combo->lineEdit());
        c.combo->lineEdit()->selectAll();
        QTest::keyClicks(focus, c.typed);
        EXPECT_EQ(c.combo->lineEdit()->text(), c.typed);
        if (c.byReturn)
            QTest::keyClick(focus, Qt::Key_Return);
        else
            ui().Text9->setFocus();
        QTest::qWait(10);
        EXPECT_EQ(c.combo->currentIndex(), index);
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(state().currentTypeface, typeface);
        EXPECT_EQ(state().currentBlock, block);
        EXPECT_EQ(drawings.count(), 0);
        EXPECT_EQ(c.combo->count(), c.combo == ui().Combo1 ? 3 : model().typeface(2).blockCount);
        if (c.byReturn) ui().Text9->setFocus();
        EXPECT_EQ(c.combo->lineEdit()->text(), c.combo->itemText(index));
    }
}

// A pick from a selector's list runs its handler even when it picks the item
// already selected, and runs it once when it picks another.
TEST_F(Navigation, PickingFromASelectorsListRunsItsHandlerEvenForTheSelectedItem) {
    ui().Combo1->setCurrentIndex(2);  // typeface 3
    ASSERT_GE(ui().Combo2->count(), 3);
    ui().Combo2->setCurrentIndex(1);  // block 2, chosen by hand
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // Opens the list and clicks the item, as the user does.
    auto pick = [](QComboBox* combo, int index) {
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QTest::qWait(QApplication::doubleClickInterval() + 20);  // a release this soon after opening is ignored
        const QRect item = list->visualRect(list->model()->index(index, combo->modelColumn()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_FALSE(list->isVisible());
    };
    BlockDrawingCounter drawings(window());
    pick(ui().Combo1, 2);  // the typeface already selected: block 1 again
    EXPECT_EQ(state().currentTypeface, 3);
    EXPECT_EQ(ui().Combo2->currentIndex(), 0);
    EXPECT_EQ(state().currentBlock, 1);
    EXPECT_EQ(drawings.count(), 1);

    pick(ui().Combo2, 0);  // the block already selected: drawn again
    EXPECT_EQ(state().currentBlock, 1);
    EXPECT_EQ(drawings.count(), 2);

    pick(ui().Combo2, 2);  // another block: drawn once
    EXPECT_EQ(state().currentBlock, 3);
    EXPECT_EQ(drawings.count(), 3);

    pick(ui().Combo1, 0);  // another typeface: its block 1, drawn once
    EXPECT_EQ(state().currentTypeface, 1);
    EXPECT_EQ(state().currentBlock, 1);
    EXPECT_EQ(drawings.count(), 4);
}

}  // namespace
}  // namespace gw::testsupport
