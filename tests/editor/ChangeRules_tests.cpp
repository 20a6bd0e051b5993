#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "editor/Navigator.h"
#include "editor/WindowWalkCallbacks.h"
#include "gui/BlockDrawingCounter.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class ChangeRules : public GuiFixture {};

// The navigation relies on these: a program write that changes a value runs
// the handler inside the write, an equal write runs nothing, and clearing or
// filling a selector selects nothing and runs nothing.
TEST_F(ChangeRules, WritesRaiseHandlersOnlyWhenTheyChangeSomething) {
    open(writeFont(demoLikePlan(2)));
    ui().HScroll1->setValue(40);
    EXPECT_EQ(ui().Text4->text(), "40");  // SelectGlyph ran inside the write
    QSignalSpy slider(ui().HScroll1, &QScrollBar::valueChanged);
    QSignalSpy text(ui().Text4, &QLineEdit::textChanged);
    ui().HScroll1->setValue(40);
    ui().Text4->setText("40");
    EXPECT_EQ(slider.count(), 0);
    EXPECT_EQ(text.count(), 0);

    BlockDrawingCounter drawings(window());
    QSignalSpy typefaces(ui().Combo1, &QComboBox::currentIndexChanged);
    window().session().navigator->prepareLoad("x.rcf");
    EXPECT_EQ(ui().Combo1->currentIndex(), -1);
    EXPECT_EQ(ui().Combo2->currentIndex(), -1);
    WindowWalkCallbacks callbacks(ui(), window().yieldHook());
    callbacks.addTypefaceName("First");
    callbacks.addTypefaceName("Second");
    EXPECT_EQ(ui().Combo1->count(), 2);
    EXPECT_EQ(ui().Combo1->currentIndex(), -1);
    EXPECT_EQ(typefaces.count(), 0);
    EXPECT_EQ(drawings.count(), 0);

    ui().Combo1->setCurrentIndex(1);  // a change: SelectTypeface runs
    EXPECT_EQ(state().currentTypeface, 2);
    EXPECT_EQ(drawings.count(), 1);
    ui().Combo1->setCurrentIndex(1);  // the same index: nothing
    EXPECT_EQ(drawings.count(), 1);
    state().clearEdits();
}

}  // namespace
}  // namespace gw::testsupport
