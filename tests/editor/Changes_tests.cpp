#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app/ChangesDialog.h"
#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/BlockMarks.h"

namespace gw::testsupport {
namespace {

class Changes : public GuiFixture {
protected:
    // The Changes window's rows as "typeface/slot/character/what", one line each.
    std::string rows() { return rowList().join('\n').toStdString(); }
    QStringList rowList() {
        QStringList out;
        QTreeWidget* list = window().findChild<QTreeWidget*>(QStringLiteral("ChangesList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            out << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('/');
        }
        return out;
    }
    QRgb blockViewPixel(int x, int y) { return grabSurface().pixel(ui().Image1->pos() + QPoint(x, y)); }
};

TEST_F(Changes, MarksListAndRevertTheGlyphsThatDifferFromTheFile) {
    openDemoLike(1, 12);
    const std::vector<uint8_t> opened = fontBytes(model(), 1);
    const GlyphRecord fileA = model().glyph(1, 34);
    trigger("mnuGlyphChanges");
    ASSERT_NE(window().findChild<ChangesDialog*>(QStringLiteral("dlgChanges")), nullptr);
    EXPECT_TRUE(window().findChild<ChangesDialog*>(QStringLiteral("dlgChanges"))->isVisible());
    EXPECT_EQ(window().findChild<ChangesDialog*>(QStringLiteral("dlgChanges"))->windowTitle(), "Changes");
    EXPECT_EQ(rows(), QStringList({}).join('\n').toStdString());

    // Copy "A" (slot 34) and "B" (slot 35): new pixels, and for "A" a new width.
    for (int v : {33, 34}) {
        ui().HScroll1->setValue(v);
        ui().Command7->click();
    }
    ASSERT_EQ(window().history().count(), 2);
    EXPECT_EQ(rows(), QStringList({"1/34/\u201cA\u201d/pixels, width", "1/35/\u201cB\u201d/pixels"}).join('\n').toStdString());

    // Back on slot 30, in the same block: both copies carry the orange mark,
    // slot 30 the blue one, an unchanged glyph none.
    ui().HScroll1->setValue(29);
    const GlyphRecord a = model().glyph(1, 34), untouched = model().glyph(1, 33), here = model().glyph(1, 30);
    ASSERT_EQ(a.blockNumber(), here.blockNumber());
    EXPECT_EQ(blockViewPixel(a.left() - 1, a.top() - 1), BlockMarks::kChangedColour);
    EXPECT_NE(blockViewPixel(untouched.left() - 1, untouched.top() + 3), BlockMarks::kChangedColour);
    EXPECT_EQ(blockViewPixel(here.left() - 1, here.top() - 1), BlockMarks::kCurrentColour);

    // Revert Glyph on "A": one step, and the glyph is the file's again.
    ui().HScroll1->setValue(33);
    trigger("mnuGlyphRevert");
    EXPECT_EQ(window().history().count(), 3);
    EXPECT_TRUE(window().history().undoText().startsWith("Revert Glyph")) << window().history().undoText().toStdString();
    EXPECT_EQ(rows(), QStringList({"1/35/\u201cB\u201d/pixels"}).join('\n').toStdString());
    EXPECT_EQ(model().glyph(1, 34), fileA);
    // Reverting "B" too gives back every byte as opened.
    ui().HScroll1->setValue(34);
    trigger("mnuGlyphRevert");
    EXPECT_EQ(fontBytes(model(), 1), opened);
    EXPECT_EQ(rows(), QStringList({}).join('\n').toStdString());
    // Each revert is undone as one step.
    trigger("mnuEditUndo");
    EXPECT_EQ(rows(), QStringList({"1/35/\u201cB\u201d/pixels"}).join('\n').toStdString());
    // A revert of a glyph as the file holds it adds no step.
    ui().HScroll1->setValue(40);
    const int steps = window().history().count();
    trigger("mnuGlyphRevert");
    EXPECT_EQ(window().history().count(), steps);
}

TEST_F(Changes, ASaveMakesTheFileTheNewPointOfComparison) {
    openDemoLike(2, 12);
    ui().Combo1->setCurrentIndex(0);
    ui().HScroll1->setValue(33);
    ui().Command7->click();
    trigger("mnuGlyphChanges");
    EXPECT_EQ(rows(), QStringList({"1/34/\u201cA\u201d/pixels, width"}).join('\n').toStdString());
    // The typeface's pixels go to the file; its width waits for the whole save.
    trigger("mnuFileSaveAs");
    EXPECT_EQ(rows(), QStringList({"1/34/\u201cA\u201d/width"}).join('\n').toStdString());
    trigger("mnuFileSave");
    EXPECT_EQ(rows(), QStringList({}).join('\n').toStdString());
    // Undoing past the save: the file now holds the copy.
    trigger("mnuEditUndo");
    EXPECT_EQ(rows(), QStringList({"1/34/\u201cA\u201d/pixels, width"}).join('\n').toStdString());
    // Reverting puts back what the file holds now: the copy.
    const std::vector<uint8_t> undone = fontBytes(model(), 2);
    ui().HScroll1->setValue(33);
    trigger("mnuGlyphRevert");
    EXPECT_EQ(rows(), QStringList({}).join('\n').toStdString());
    EXPECT_NE(fontBytes(model(), 2), undone);
    trigger("mnuEditUndo");
    EXPECT_EQ(fontBytes(model(), 2), undone);
}

TEST_F(Changes, MetricsChangesAreNamedAndARowBringsItsGlyphOnScreen) {
    openDemoLike(2, 12);
    ui().Combo1->setCurrentIndex(1);
    ui().HScroll1->setValue(40);
    const GlyphRecord before = model().glyph(2, 41);
    prompter_.nextMetrics = GlyphPlacement{before.left(), before.top() + 1, before.width(), before.height()};
    prompter_.nextCode = 200;
    emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();  // the menu opens first
    trigger("mnuEditMetrics");
    ASSERT_EQ(window().history().count(), 1);
    trigger("mnuGlyphChanges");
    ASSERT_EQ(rowList().size(), 1) << rows();
    EXPECT_TRUE(rowList()[0].startsWith("2/41/")) << rows();
    EXPECT_TRUE(rowList()[0].endsWith("/placement, code")) << rows();

    ui().Combo1->setCurrentIndex(0);
    ui().HScroll1->setValue(10);
    QTreeWidget* list = window().findChild<QTreeWidget*>(QStringLiteral("ChangesList"));
    emit list->itemActivated(list->topLevelItem(0), 0);
    EXPECT_EQ(state().currentTypeface, 2);
    EXPECT_EQ(ui().HScroll1->value(), 40);
}

}  // namespace
}  // namespace gw::testsupport
