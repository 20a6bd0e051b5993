#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"
#include "views/PreviewView.h"

namespace gw::testsupport {
namespace {

class Metrics : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(2, 14);
        ui().Combo1->setCurrentIndex(1);
        ui().HScroll1->setValue(33);  // "A", slot 34
        ui().PreviewText->setText("AAA");
        stored_ = model().glyph(2, 34);
    }
    QAction* item() { return window().action("mnuEditMetrics"); }
    // The Edit menu as the user opens it.
    bool itemEnabledWhenShown() {
        emit window().findChild<QMenu*>("mnuEdit")->aboutToShow();
        return item()->isEnabled();
    }
    // Edit, "Glyph &Metrics..." as the user picks it: the menu opens first.
    void runMetrics() {
        itemEnabledWhenShown();
        trigger("mnuEditMetrics");
    }

    GlyphRecord stored_;
};

TEST_F(Metrics, TheItemFollowsUndoAndRedoInTheEditMenu) {
    const QList<QAction*> items = window().findChild<QMenu*>("mnuEdit")->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->objectName(), "mnuEditUndo");
    EXPECT_EQ(items[1]->objectName(), "mnuEditRedo");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], item());
    EXPECT_EQ(item()->text(), "Glyph &Metrics...");
    // Go to Character comes after them, apart.
    EXPECT_TRUE(items[4]->isSeparator());
    EXPECT_EQ(items[5]->objectName(), "mnuEditGoTo");
    EXPECT_EQ(items[5]->text(), "&Go to Character...");
}

TEST_F(Metrics, OkAppliesTheFourFieldsAsOneUndoableStepAndTheViewsFollow) {
    prompter_.nextMetrics = GlyphMetrics{40, 50, 9, 11};
    ASSERT_TRUE(itemEnabledWhenShown());
    ui().Check5->setChecked(true);
    runMetrics();

    // The dialog was offered the stored values, for the glyph on screen.
    ASSERT_EQ(prompter_.metricsAsked, QStringList{"'A'"});
    EXPECT_EQ(prompter_.metricsShown, (GlyphMetrics{stored_.left(), stored_.top(), stored_.width(), stored_.height()}));

    // Only the sixteen bytes of the four fields changed.
    const GlyphRecord changed = model().glyph(2, 34);
    EXPECT_EQ(changed.left(), 40);
    EXPECT_EQ(changed.top(), 50);
    EXPECT_EQ(changed.width(), 9);
    EXPECT_EQ(changed.height(), 11);
    for (size_t i = 0; i < stored_.image().size(); ++i) {
        if (i >= 14 && i < 30) continue;
        EXPECT_EQ(changed.image()[i], stored_.image()[i]) << "byte " << i;
    }
    EXPECT_EQ(window().history().count(), 1);
    EXPECT_EQ(window().action("mnuEditUndo")->text(), "&Undo Glyph Metrics 'A'");
    EXPECT_TRUE(state().hasUnsavedEdits());

    // The glyph view, the cell, the block outline and the preview show the new box.
    EXPECT_EQ(ui().GlyphImage->size(), QSize(72, 88));
    EXPECT_EQ(ui().Glyphimager->size(), QSize(72, 88));
    EXPECT_EQ(state().cellColStart, 41);
    EXPECT_EQ(state().cellRowStart, 51);
    const QImage shot = grabSurface();
    const QPoint block = ui().Image1->pos();
    EXPECT_EQ(shot.pixel(block + QPoint(40, 50)), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(block + QPoint(49, 61)), qRgb(255, 0, 0));
    ASSERT_EQ(ui().Preview->placed().size(), 3u);
    EXPECT_EQ(ui().Preview->placed()[1].x, PreviewLine::kMargin + 9);

    trigger("mnuEditUndo");
    EXPECT_EQ(model().glyph(2, 34), stored_);
    EXPECT_EQ(ui().GlyphImage->size(), QSize(8 * stored_.width(), 8 * stored_.height()));
    EXPECT_EQ(ui().Preview->placed()[1].x, PreviewLine::kMargin + stored_.width());
    trigger("mnuEditRedo");
    EXPECT_EQ(model().glyph(2, 34), changed);
}

TEST_F(Metrics, SaveEntireFontWritesTheSixteenBytesAndNothingElse) {
    prompter_.nextMetrics = GlyphMetrics{40, 50, 9, 11};
    runMetrics();
    trigger("mnuFileSave");
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join(' ').toStdString();
    QByteArray expected = font_.bytes;
    const int64_t slot = font_.glyphSlotOffset(2, 34);
    const int32_t fields[4] = {40, 50, 9, 11};
    for (int f = 0; f < 4; ++f) putInt32(expected, slot + 14 + 4 * f, fields[f]);
    EXPECT_EQ(readFile(path_), expected);
    // What the save read back is the changed record, and it is the clean point.
    EXPECT_EQ(model().glyph(2, 34).left(), 40);
    EXPECT_FALSE(state().hasUnsavedEdits());
    // Undone and saved again, the file is the one opened.
    trigger("mnuEditUndo");
    trigger("mnuFileSave");
    EXPECT_EQ(readFile(path_), font_.bytes);
}

TEST_F(Metrics, CancelTheSameValuesOrABoxOutsideTheBlockChangeNothing) {
    const std::optional<GlyphMetrics> answers[] = {
        std::nullopt,
        GlyphMetrics{stored_.left(), stored_.top(), stored_.width(), stored_.height()},
        GlyphMetrics{100, 0, 29, 5},
        GlyphMetrics{0, 0, 5, 129},
        GlyphMetrics{-1, 0, 5, 5},
    };
    for (const auto& answer : answers) {
        prompter_.nextMetrics = answer;
        runMetrics();
    }
    EXPECT_EQ(prompter_.metricsAsked.size(), 5);
    EXPECT_EQ(model().glyph(2, 34), stored_);
    EXPECT_EQ(window().history().count(), 0);
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(Metrics, TheItemIsDisabledAndRefusesDuringALongOperationAndBeforeAFont) {
    prompter_.nextMetrics = GlyphMetrics{1, 2, 3, 4};
    ++state().busy;
    EXPECT_FALSE(itemEnabledWhenShown());
    item()->setEnabled(true);  // even if reached some other way, the command refuses
    trigger("mnuEditMetrics");
    --state().busy;
    EXPECT_TRUE(prompter_.metricsAsked.isEmpty());
    EXPECT_EQ(model().glyph(2, 34), stored_);
    EXPECT_TRUE(itemEnabledWhenShown());

    // A fresh window has no font yet.
    window_.reset();
    model_ = std::make_unique<FontModel>();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    EXPECT_FALSE(item()->isEnabled());
    EXPECT_FALSE(itemEnabledWhenShown());
    item()->setEnabled(true);
    trigger("mnuEditMetrics");
    EXPECT_TRUE(prompter_.metricsAsked.isEmpty());
}

}  // namespace
}  // namespace gw::testsupport
