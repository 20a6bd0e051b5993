#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "gui/GuiFixture.h"
#include "model/CharacterMap.h"
#include "rcf/YieldHook.h"

namespace gw::testsupport {
namespace {

// What one font, one typeface or one glyph leaves behind never reaches an
// edit of the next.
class StaleState : public GuiFixture {
protected:
    bool somethingToUndo() { return window().action("mnuEditUndo")->isEnabled(); }
};

constexpr int sliderValueOf(char c) {
    for (int v = kFirstMappedSliderValue; v <= kLastMappedSliderValue; ++v)
        if (characterForSliderValue(v) == c) return v;
    return -1;
}

TEST_F(StaleState, ATypefaceWithoutAGlyphTableHasNoGlyphsWhateverAnEarlierFontLeft) {
    const QString first = writeFont(demoLikePlan(3), "a.rcf");
    RcfPlan plan = demoLikePlan(3);
    plan.typefaces[1].glyphTable = false;
    const BuiltRcf second = buildRcf(plan);
    const QString secondPath = writeFont(second, "b.rcf");
    open(first);
    ASSERT_TRUE(model().hasGlyphTable(2));
    open(secondPath);
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    EXPECT_FALSE(model().hasGlyphTable(2));
    EXPECT_EQ(model().glyph(2, 34), GlyphRecord());

    ui().Combo1->setCurrentIndex(1);
    ui().HScroll1->setValue(sliderValueOf('A'));
    EXPECT_TRUE(ui().SlotInfo->text().contains("no record")) << ui().SlotInfo->text().toStdString();
    EXPECT_FALSE(model().margin(2, sliderValueOf('A')).has_value());
    ui().Command7->click();  // Copy Glyph
    ui().Command8->click();  // BATCH
    EXPECT_FALSE(somethingToUndo());
    EXPECT_FALSE(state().hasUnsavedEdits());
    // Each says why it did nothing.
    EXPECT_EQ(prompter_.messages,
              QStringList(2, QStringLiteral("Typeface 2 has no glyph table: it has no glyphs to draw.")));
    prompter_.messages.clear();

    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    EXPECT_EQ(infoLines().last(), "Save complete");
    EXPECT_EQ(readFile(secondPath), second.bytes);
}

TEST_F(StaleState, ACopyGlyphClickWhileAGlyphIsShownIsHeldOff) {
    open(writeFont(demoLikePlan(3)));
    ui().HScroll1->setValue(sliderValueOf('A'));
    ASSERT_FALSE(somethingToUndo());

    // The click arrives at the first chance the move from "A" to "R" gives
    // the event loop, while R is on its way to the screen and the capture
    // still holds A.
    YieldHook& hook = window().yieldHook();
    const YieldHook::Action windowAction = hook.action();
    bool clicked = false;
    hook.setInterval(std::chrono::microseconds(0));
    if (hook.callsUntilCheck() > 1) hook.skip(hook.callsUntilCheck() - 1);  // the very next yield checks
    hook.setAction([&] {
        if (!clicked) {
            clicked = true;
            QTest::mouseClick(ui().Command7, Qt::LeftButton);
        }
        windowAction();
    });
    ui().HScroll1->setValue(sliderValueOf('R'));
    hook.setAction(windowAction);
    hook.setInterval(std::chrono::milliseconds(8));
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(somethingToUndo()) << window().action("mnuEditUndo")->text().toStdString();

    // Once R is shown, the click copies R's own capture.
    ui().Command7->click();
    EXPECT_EQ(window().action("mnuEditUndo")->text(), "&Undo Copy Glyph 'R'");
}

}  // namespace
}  // namespace gw::testsupport
