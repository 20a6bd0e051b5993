#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <array>

#include "editor/EditorState.h"
#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

class Undo : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        openDemoLike(2, 14);
        ui().Combo1->setCurrentIndex(0);
        opened_ = bytes();
    }
    std::vector<uint8_t> bytes() const { return fontBytes(*model_, 2); }
    QAction* undoItem() { return window().action("mnuEditUndo"); }
    QAction* redoItem() { return window().action("mnuEditRedo"); }
    int widthLines() const { return int(infoLines().filter("Width Adjusted from ").size()); }
    void copyAt(int sliderValue) {
        ui().HScroll1->setValue(sliderValue);
        ui().Command7->click();
    }
    QByteArray fileBytes() const {
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    std::vector<uint8_t> opened_;
};

TEST_F(Undo, CopyUndoRedoUndoGiveBackTheExactBytesAndTheItemsNameTheStep) {
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_FALSE(redoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), "&Undo");
    copyAt(33);  // "A"
    const auto copied = bytes();
    ASSERT_NE(copied, opened_);
    EXPECT_TRUE(undoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), "&Undo Copy Glyph 'A'");
    const int lines = widthLines();

    trigger("mnuEditUndo");
    EXPECT_EQ(bytes(), opened_);
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), "&Undo");
    EXPECT_TRUE(redoItem()->isEnabled());
    EXPECT_EQ(redoItem()->text(), "&Redo Copy Glyph 'A'");
    EXPECT_FALSE(state().hasUnsavedEdits());

    trigger("mnuEditRedo");
    EXPECT_EQ(bytes(), copied);
    EXPECT_TRUE(state().hasUnsavedEdits());
    EXPECT_FALSE(redoItem()->isEnabled());
    EXPECT_EQ(redoItem()->text(), "&Redo");

    trigger("mnuEditUndo");
    EXPECT_EQ(bytes(), opened_);
    EXPECT_EQ(widthLines(), lines);  // the report line is not repeated
}

TEST_F(Undo, AnUndoneStepIsShownOnItsOwnTypefaceAndGlyph) {
    copyAt(33);
    ui().Combo1->setCurrentIndex(1);
    ui().HScroll1->setValue(40);
    trigger("mnuEditUndo");
    const GlyphRecord a = model().glyph(1, 34);
    EXPECT_EQ(state().currentTypeface, 1);
    EXPECT_EQ(ui().HScroll1->value(), 33);
    EXPECT_EQ(ui().Combo2->currentIndex(), a.blockNumber());
    // The GlyphView shows the pixels given back, cell by cell.
    const QImage shown = grabSurface();
    const QPoint corner = ui().GlyphImage->geometry().topLeft();
    for (int i = 0; i < a.width(); ++i)
        for (int j = 0; j < a.height(); ++j) {
            const int grey = model().pixel(1, a.blockNumber() + 1, a.top() + 1 + j, a.left() + 1 + i);
            ASSERT_EQ(qGray(shown.pixel(corner.x() + 8 * i + 3, corner.y() + 8 * j + 3)), grey) << i << "," << j;
        }
}

TEST_F(Undo, ABatchIsOneSmallStep) {
    ui().Command8->click();  // all four ranges: 75 glyphs
    const auto batched = bytes();
    ASSERT_NE(batched, opened_);
    EXPECT_EQ(undoItem()->text(), "&Undo Batch (75 glyphs)");
    EXPECT_EQ(window().history().count(), 1);
    EXPECT_LT(window().history().memorySize(), size_t(1) << 20);

    trigger("mnuEditUndo");
    EXPECT_EQ(bytes(), opened_);
    trigger("mnuEditRedo");
    EXPECT_EQ(bytes(), batched);
}

TEST_F(Undo, UndoThenSaveWritesTheOpenedFileAndRedoThenSaveWritesTheCopy) {
    copyAt(33);
    const auto copied = bytes();
    trigger("mnuEditUndo");
    trigger("mnuFileSave");
    EXPECT_EQ(fileBytes(), font_.bytes);

    trigger("mnuEditRedo");
    EXPECT_TRUE(state().hasUnsavedEdits());
    trigger("mnuFileSave");
    EXPECT_NE(fileBytes(), font_.bytes);
    EXPECT_EQ(bytes(), copied);  // what the save read back is the copy
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(Undo, TheUnsavedEditsFollowTheCleanPoint) {
    copyAt(33);
    trigger("mnuFileSave");  // the clean point moves to the copy
    EXPECT_FALSE(state().hasUnsavedEdits());
    trigger("mnuEditUndo");  // now the file holds what the editor does not
    EXPECT_TRUE(state().hasUnsavedEdits());
    trigger("mnuEditRedo");
    EXPECT_FALSE(state().hasUnsavedEdits());

    // Back at the clean point, closing asks nothing.
    trigger("mnuEditUndo");
    trigger("mnuEditRedo");
    prompter_.unsavedAsked = 0;
    EXPECT_TRUE(window().close());
    EXPECT_EQ(prompter_.unsavedAsked, 0);
}

TEST_F(Undo, SavingOneTypefaceIsACleanPointOnlyWhenNothingElseIsUnsaved) {
    // Pixels of the current typeface only (the copy's width is a record edit,
    // which this save does not write): undone width, kept pixels.
    FontEdit pixelsOnly;
    pixelsOnly.writePixels(model(), 1, 1, 5, 5, 1, 1, {uint8_t(model().pixel(1, 1, 5, 5) + 1)});
    window().history().push("paint", std::move(pixelsOnly), 1);
    ASSERT_TRUE(state().hasUnsavedEdits());
    trigger("mnuFileSaveAs");
    EXPECT_FALSE(state().hasUnsavedEdits());

    // A copy changes the width too: saving the typeface's pixels leaves it unsaved.
    copyAt(33);
    trigger("mnuFileSaveAs");
    EXPECT_TRUE(state().hasUnsavedEdits());
    // And no undo or redo can now bring back a state the file holds.
    trigger("mnuEditUndo");
    EXPECT_TRUE(state().hasUnsavedEdits());
    trigger("mnuFileSave");
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(Undo, OpenClearsTheHistory) {
    copyAt(33);
    ASSERT_TRUE(undoItem()->isEnabled());
    prompter_.unsavedAnswer = Prompter::UnsavedChoice::Discard;
    open(path_);
    EXPECT_EQ(window().history().count(), 0);
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_FALSE(redoItem()->isEnabled());
    EXPECT_FALSE(state().hasUnsavedEdits());
}

TEST_F(Undo, UndoAndRedoAreRefusedDuringALongOperation) {
    copyAt(33);
    const auto copied = bytes();
    ++state().busy;
    EXPECT_FALSE(window().history().undo());
    trigger("mnuEditUndo");
    --state().busy;
    EXPECT_EQ(bytes(), copied);
    EXPECT_TRUE(window().history().undo());
    EXPECT_EQ(bytes(), opened_);
}

TEST_F(Undo, ShortcutsReachTheWindowFromAnyFieldThatDoesNotUseTheKey) {
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    copyAt(33);
    const auto copied = bytes();

    // A line edit takes Ctrl+Z itself.
    ui().Text9->setFocus();
    QTest::keyClick(ui().Text9, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bytes(), copied);

    ui().List1->setFocus();
    QTest::keyClick(ui().List1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bytes(), opened_);
    QTest::keyClick(ui().List1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(bytes(), copied);
    QTest::keyClick(ui().Command7, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bytes(), opened_);
    QTest::keyClick(ui().Command7, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bytes(), copied);

    // Save and Open from inside a text field.
    ui().Text9->setFocus();
    QTest::keyClick(ui().Text9, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(infoLines().last(), "Save complete");
    EXPECT_NE(fileBytes(), font_.bytes);
    const int dialogs = prompter_.fileDialogs;
    prompter_.nextFile.clear();  // the dialog is cancelled
    QTest::keyClick(ui().Text14, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(prompter_.fileDialogs, dialogs + 1);
}

TEST_F(Undo, TheHistoryKeepsTheLastStepsOnly) {
    FontHistory& history = window().history();
    const int steps = FontHistory::kStepLimit + 10;
    for (int i = 1; i <= steps; ++i) {
        FontEdit edit;
        edit.writePixels(model(), 1, 1, 1, 1, 1, 1, {uint8_t(i)});
        history.push(QStringLiteral("step %1").arg(i), std::move(edit), 1);
    }
    EXPECT_EQ(history.count(), FontHistory::kStepLimit);
    int undone = 0;
    while (history.undo()) ++undone;
    EXPECT_EQ(undone, FontHistory::kStepLimit);
    EXPECT_EQ(model().pixel(1, 1, 1, 1), steps - FontHistory::kStepLimit);  // as the oldest kept step found it
    // The opened font's state is no longer in the history: still unsaved.
    EXPECT_TRUE(state().hasUnsavedEdits());
}

}  // namespace
}  // namespace gw::testsupport

namespace gw::testsupport {
namespace {

TEST(FontHistoryBound, TheOldestStepsGoBeyondTheByteLimitAndTheCleanPointWithThem) {
    FontModel model;
    EditorState state;
    const size_t limit = size_t(1) << 20;
    FontHistory history(model, state, limit);
    // Each step rewrites a whole block of ten with its own grey: about 32 KiB kept.
    const int steps = 100;
    std::array<int, 11> greyBefore{};  // block -> grey, as the step about to run finds it
    std::vector<std::array<int, 11>> found;
    for (int i = 1; i <= steps; ++i) {
        const int block = 1 + i % 10;
        found.push_back(greyBefore);
        FontEdit edit;
        edit.writePixels(model, 1, block, 1, 1, 128, 128, std::vector<uint8_t>(128 * 128, uint8_t(i)));
        ASSERT_TRUE(history.push(QStringLiteral("step %1").arg(i), std::move(edit), 1));
        greyBefore[size_t(block)] = i;
        ASSERT_LE(history.memorySize(), limit) << i;
    }
    const int kept = history.count();
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, steps);
    while (history.undo()) {
    }
    // Every block as the oldest kept step found it.
    const std::array<int, 11>& oldest = found[size_t(steps - kept)];
    for (int b = 1; b <= 10; ++b)
        for (const auto& [r, c] : {std::pair{1, 1}, std::pair{64, 77}, std::pair{128, 128}})
            EXPECT_EQ(model.pixel(1, b, r, c), oldest[size_t(b)]) << b;
    // The opened font's state is no longer in the history: still unsaved.
    EXPECT_TRUE(state.hasUnsavedEdits());

}

TEST(FontHistoryBound, AStepLargerThanTheBoundStaysAlone) {
    FontModel model;
    EditorState state;
    FontHistory history(model, state, size_t(1) << 20);
    FontEdit small;
    small.writePixels(model, 1, 1, 1, 1, 1, 1, {9});
    ASSERT_TRUE(history.push("small", std::move(small), 1));
    FontEdit big;
    for (int b = 1; b <= 40; ++b)
        big.writePixels(model, 2, b, 1, 1, 128, 128, std::vector<uint8_t>(128 * 128, 7));
    ASSERT_TRUE(history.push("big", std::move(big), 2));
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(history.undoText(), "big");
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(model.pixel(2, 40, 5, 5), 0);
    EXPECT_EQ(model.pixel(1, 1, 1, 1), 9);
}

}  // namespace
}  // namespace gw::testsupport
