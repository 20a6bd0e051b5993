#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/BlockMarks.h"

namespace gw::testsupport {
namespace {

class WindowHabits : public GuiFixture {
protected:
    // The point of the marks layer over a block pixel (column, row from 1).
    static QPoint overBlockPixel(int col, int row) { return QPoint(col, row); }
    // The middle of a glyph's box, in the marks layer.
    QPoint overGlyph(int slot) {
        const GlyphRecord r = model().glyph(state().currentTypeface, slot);
        return overBlockPixel(r.left() + 1 + r.width() / 2, r.top() + 1 + r.height() / 2);
    }
    void copyCurrentGlyph() { ui().Command7->click(); }
};

TEST_F(WindowHabits, TheTitleNamesTheFileAndItsModifiedMarkFollowsTheSavedPoint) {
    EXPECT_EQ(window().windowTitle(), "Glyphwright");
    EXPECT_FALSE(window().isWindowModified());
    openDemoLike(1, 12);
    EXPECT_EQ(window().windowFilePath(), path_);
    EXPECT_EQ(window().windowTitle(), "font.rcf[*] \u2014 Glyphwright");
    EXPECT_FALSE(window().isWindowModified());

    copyCurrentGlyph();
    ASSERT_EQ(window().history().count(), 1);
    EXPECT_TRUE(window().isWindowModified());
    // What the window system shows: the mark where the title has "[*]".
    EXPECT_EQ(window().windowHandle()->title(), "font.rcf* \u2014 Glyphwright");
    trigger("mnuEditUndo");  // back at the file as opened
    EXPECT_FALSE(window().isWindowModified());
    trigger("mnuEditRedo");
    EXPECT_TRUE(window().isWindowModified());
    trigger("mnuFileSave");
    EXPECT_FALSE(window().isWindowModified());
    trigger("mnuEditUndo");  // before the saved point
    EXPECT_TRUE(window().isWindowModified());
    trigger("mnuEditRedo");
    EXPECT_FALSE(window().isWindowModified());

    // A copy changes pixels and a width; saving the typeface's pixels alone
    // leaves the width unsaved.
    ui().HScroll1->setValue(ui().HScroll1->value() - 1);
    copyCurrentGlyph();
    trigger("mnuFileSaveAs");
    EXPECT_TRUE(window().isWindowModified());
    trigger("mnuFileSave");
    EXPECT_FALSE(window().isWindowModified());
}

TEST_F(WindowHabits, AClickOnAGlyphsBoxSelectsItAndTheCurrentBoxIsMarked) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);  // slot 34, "A", in block 1
    const QPoint L = ui().Image1->pos();
    const GlyphRecord a = model().glyph(1, 34);
    ASSERT_EQ(a.blockNumber(), 0);
    const QRgb blue = BlockMarks::kCurrentColour;
    // The frame runs one pixel outside the box, on the left and top, and
    // one beyond the outline on the right and bottom.
    QImage shot = grabSurface();
    EXPECT_EQ(shot.pixel(L + QPoint(a.left() - 1, a.top() - 1)), blue);
    EXPECT_EQ(shot.pixel(L + QPoint(a.left() + a.width() + 1, a.top() + a.height() + 1)), blue);
    EXPECT_NE(shot.pixel(L + QPoint(a.left() + 2, a.top() + 3)), blue);  // the glyph itself stays

    // Slot 50 lies in the same block: a click on it selects it, and the
    // slider, the number field, the views and the status bar follow.
    const GlyphRecord other = model().glyph(1, 50);
    ASSERT_EQ(other.blockNumber(), 0);
    QTest::mouseClick(ui().Marks, Qt::LeftButton, {}, overGlyph(50));
    EXPECT_EQ(ui().HScroll1->value(), 49);
    EXPECT_EQ(ui().Text4->text(), "49");
    EXPECT_TRUE(ui().SlotInfo->text().startsWith("Slot 50 ")) << ui().SlotInfo->text().toStdString();
    EXPECT_EQ(state().cellColStart, other.left() + 1);
    shot = grabSurface();
    EXPECT_EQ(shot.pixel(L + QPoint(other.left() - 1, other.top() - 1)), blue);
    EXPECT_NE(shot.pixel(L + QPoint(a.left() - 1, a.top() - 1)), blue);

    // Where no box lies, and with the right button, nothing moves.
    QTest::mouseClick(ui().Marks, Qt::LeftButton, {}, overBlockPixel(126, 126));
    QTest::mouseClick(ui().Marks, Qt::RightButton, {}, overGlyph(34));
    EXPECT_EQ(ui().HScroll1->value(), 49);
}

TEST_F(WindowHabits, GlyphKeysWorkFromAnyFieldAndClashWithNoOtherKey) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(40);
    const struct {
        const char* name;
        QKeySequence key;
    } items[] = {{"mnuGlyphNext", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                 {"mnuGlyphPrevious", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
                 {"mnuGlyphRender", QKeySequence(Qt::CTRL | Qt::Key_R)},
                 {"mnuGlyphCopy", QKeySequence(Qt::CTRL | Qt::Key_Return)}};
    for (const auto& item : items) {
        EXPECT_EQ(window().action(item.name)->shortcut(), item.key) << item.name;
        EXPECT_TRUE(window().action(item.name)->isEnabled()) << item.name;
    }
    // Every shortcut of the window is taken once.
    QList<QKeySequence> taken;
    for (QAction* a : window().findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            EXPECT_FALSE(taken.contains(k)) << k.toString().toStdString();
            taken << k;
        }
    // The access keys of the menu bar and of the window's own captions
    // (Alt+key) are each taken once too.
    QList<QKeySequence> access;
    for (QAction* menu : window().menuBar()->actions()) access << QKeySequence::mnemonic(menu->text());
    for (QLabel* label : ui().surface->findChildren<QLabel*>())
        if (label->buddy()) access << QKeySequence::mnemonic(label->text());
    for (QPushButton* b : ui().surface->findChildren<QPushButton*>()) access << QKeySequence::mnemonic(b->text());
    access.removeAll(QKeySequence());
    for (const QKeySequence& k : access) EXPECT_EQ(access.count(k), 1) << k.toString().toStdString();

    // The keys reach the window from a text field with the focus.
    window().activateWindow();
    ui().Text13->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().Text13->hasFocus(); }));
    QTest::keyClick(ui().Text13, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(ui().HScroll1->value(), 41);
    QTest::keyClick(ui().Text13, Qt::Key_PageUp, Qt::ControlModifier);
    QTest::keyClick(ui().Text13, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(ui().HScroll1->value(), 39);
    // Render NewGlyph draws the capture anew over a painted cell.
    model().setCapture(0, 0, 77);
    QTest::keyClick(ui().Text13, Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(model().capture(0, 0), 77);
    // Copy Glyph pushes its step.
    QTest::keyClick(ui().Text13, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window().history().count(), 1);
    EXPECT_TRUE(window().history().undoText().startsWith("Copy Glyph"));
}

TEST_F(WindowHabits, TheCharacterFieldStepsWithUpAndDown) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(40);
    window().activateWindow();
    ui().Text4->setFocus();
    QTest::keyClick(ui().Text4, Qt::Key_Up);
    EXPECT_EQ(ui().HScroll1->value(), 41);
    EXPECT_EQ(ui().Text4->text(), "41");
    QTest::keyClick(ui().Text4, Qt::Key_Down);
    QTest::keyClick(ui().Text4, Qt::Key_Down);
    EXPECT_EQ(ui().HScroll1->value(), 39);
    // At the ends the slider's range holds.
    ui().HScroll1->setValue(ui().HScroll1->maximum());
    QTest::keyClick(ui().Text4, Qt::Key_Up);
    EXPECT_EQ(ui().HScroll1->value(), ui().HScroll1->maximum());
}

TEST_F(WindowHabits, BeforeAFontIsOpenTheGlyphKeysDoNothing) {
    window().activateWindow();
    QTest::keyClick(&window(), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(&window(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(ui().HScroll1->value(), 0);
    EXPECT_EQ(window().history().count(), 0);
    EXPECT_TRUE(prompter_.messages.isEmpty());
}

}  // namespace
}  // namespace gw::testsupport
