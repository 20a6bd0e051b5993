#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>

#include "editor/Navigator.h"
#include "gui/GuiFixture.h"
#include "support/CrowdedTypeface.h"

namespace gw::testsupport {
namespace {

// A font of 190 characters whose typeface 3 records name Polish letters in
// windows-1250 at slots 148 ("ł", 0xB3) and 160 ("ż", 0xBF), and "ż" a second
// time at slot 170, with slot 160 moved to block 2.
RcfPlan polishRecords() {
    RcfPlan plan = threeTypefacesCrowded("Polish");
    plan.charSet = std::string(190, 'x');
    const auto glyphs = plan.typefaces[2].glyphs;
    plan.typefaces[2].glyphs = [glyphs](int slot) {
        GlyphFields g = glyphs(slot);
        if (slot == 148) g.characterCode = 0xB3;
        if (slot == 160 || slot == 170) g.characterCode = 0xBF;
        if (slot == 160) g.blockNumber = 1;
        return g;
    };
    return plan;
}

class SlotInformation : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        EXPECT_EQ(panel()->isVisible(), false);  // nothing to tell before a font
        open(writeFont(polishRecords()));
        ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
        ui().Combo1->setCurrentIndex(2);
    }
    QLabel* panel() { return window().statusBar()->findChild<QLabel*>("statusSlot"); }
    void useWindows1250() {
        QString error;
        ASSERT_TRUE(state().renderMaps.choose("records:windows-1250", error)) << error.toStdString();
    }
    void goTo(const QString& typed) {
        prompter_.nextCharacter = typed;
        emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
        ASSERT_TRUE(window().action("mnuEditGoTo")->isEnabled());
        trigger("mnuEditGoTo");
    }
};

TEST_F(SlotInformation, TheStatusBarTellsSlotCodeMappedCharacterAndBlockAndFollowsTheSlider) {
    useWindows1250();
    struct Case {
        int value;  // the Character slider
        const char* shown;
    };
    const Case cases[] = {
        {147, "Slot 148 \u00b7 code 179 \u201c\u0142\u201d \u00b7 map \u201c\u0142\u201d \u00b7 block 1"},
        {159, "Slot 160 \u00b7 code 191 \u201c\u017c\u201d \u00b7 map \u201c\u017c\u201d \u00b7 block 2"},
        {33, "Slot 34 \u00b7 code 65 \u201cA\u201d \u00b7 map \u201cA\u201d \u00b7 block 1"},
        // Past the record table the file keeps no record.
        {190, "Slot 191 \u00b7 no record \u00b7 map none"},
    };
    for (const Case& c : cases) {
        ui().HScroll1->setValue(c.value);
        EXPECT_EQ(ui().Text4->text(), QString::number(c.value));
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_EQ(panel()->text(), QString::fromUtf8(c.shown)) << c.value;
    }
    // The typed number moves the slider, and the panel with it.
    ui().Text4->setText("159");
    EXPECT_EQ(panel()->text().left(9), "Slot 160 ");
    // Another typeface tells its own record (the map is each typeface's own).
    ui().Combo1->setCurrentIndex(0);
    useWindows1250();
    window().session().navigator->showSlotInformation();
    EXPECT_EQ(panel()->text(), QString::fromUtf8("Slot 160 \u00b7 code 191 \u201c\u017c\u201d \u00b7 map \u201c\u017c\u201d "
                                                 "\u00b7 block 1"));
    // The built-in map draws nothing into slot 160; the code is shown in windows-1252.
    ui().Combo1->setCurrentIndex(2);
    state().renderMaps = RenderMapChoice();
    window().session().navigator->showSlotInformation();
    EXPECT_EQ(panel()->text(),
              QString::fromUtf8("Slot 160 \u00b7 code 191 \u201c\u00bf\u201d \u00b7 map none \u00b7 block 2"));
}

TEST_F(SlotInformation, GoToCharacterSelectsTheLowestSlotTheMapGivesIt) {
    useWindows1250();
    ui().HScroll1->setValue(0);
    goTo(QString::fromUtf8("\u0142"));
    EXPECT_EQ(ui().HScroll1->value(), 147);
    EXPECT_EQ(ui().Text4->text(), "147");
    // Slots 160 and 170 both hold "ż": the lower one is chosen.
    goTo(QString::fromUtf8("\u017c"));
    EXPECT_EQ(ui().HScroll1->value(), 159);
    EXPECT_EQ(ui().Combo2->currentIndex(), 1);  // its block is shown
    EXPECT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();

    // A cancelled dialog goes nowhere.
    goTo(QString());
    EXPECT_EQ(ui().HScroll1->value(), 159);
    EXPECT_TRUE(prompter_.messages.isEmpty());
}

TEST_F(SlotInformation, GoToCharacterSaysSoWhenNoSlotMapsIt) {
    ui().HScroll1->setValue(40);
    // Under the built-in map no slot draws "ł".
    goTo(QString::fromUtf8("\u0142"));
    ASSERT_EQ(prompter_.messages.size(), 1);
    EXPECT_TRUE(prompter_.messages[0].contains("No slot")) << prompter_.messages[0].toStdString();
    EXPECT_TRUE(prompter_.messages[0].contains("built-in")) << prompter_.messages[0].toStdString();
    EXPECT_EQ(ui().HScroll1->value(), 40);
    // More than one character is refused too.
    goTo("ab");
    EXPECT_EQ(prompter_.messages.size(), 2);
    EXPECT_EQ(ui().HScroll1->value(), 40);
    // The built-in map's own characters are found: "A" on slot 34.
    goTo("A");
    EXPECT_EQ(ui().HScroll1->value(), 33);
}

TEST_F(SlotInformation, GoToCharacterIsOfferedOnlyWithAFontAndNoLongOperation) {
    prompter_.nextCharacter = "A";
    ++state().busy;
    emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
    EXPECT_FALSE(window().action("mnuEditGoTo")->isEnabled());
    window().action("mnuEditGoTo")->setEnabled(true);
    trigger("mnuEditGoTo");
    --state().busy;
    EXPECT_EQ(prompter_.characterAsked, 0);
}

}  // namespace
}  // namespace gw::testsupport
