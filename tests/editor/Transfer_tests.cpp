#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

#include "edit/CellRules.h"
#include "editor/Navigator.h"
#include "editor/Session.h"
#include "editor/GlyphTransfer.h"
#include "gui/GuiFixture.h"
#include "support/ModelEdits.h"

namespace gw::testsupport {
namespace {

TEST(SelectionSet, RangeBoxesSelectTheirCharacters) {
    auto count = [](const SelectionSet& s, int from, int to) {
        int n = 0;
        for (int i = from; i <= to; ++i) n += s[size_t(i)];
        return n;
    };
    EXPECT_EQ(count(selectionSetOf(RangeBoxes{{true, false, false, false}}), 1, 75), 10);
    EXPECT_EQ(count(selectionSetOf(RangeBoxes{{false, true, false, false}}), 1, 75), 26);
    EXPECT_EQ(count(selectionSetOf(RangeBoxes{{false, false, true, false}}), 1, 75), 26);  // "a".."z"; "{" "|" lie beyond 75
    EXPECT_EQ(count(selectionSetOf(RangeBoxes{{false, false, false, true}}), 1, 75), 13);
    EXPECT_TRUE(selectionSetOf(RangeBoxes{{false, false, false, true}})[49]);  // the apostrophe
    EXPECT_FALSE(selectionSetOf(RangeBoxes{{true, true, true, true}})[0]);
}

TEST(JustifiedWidth, KeepsTheRightHandSpacingWithinTheBlock) {
    struct Case {
        int oldWidth, count, margin, left, expected;
    };
    for (const Case& c : {Case{10, 4, 2, 10, 8}, Case{10, 0, 2, 10, 12}, Case{10, 4, 0, 10, 6},
                          Case{10, -1, 2, 10, 10},  // no ink: the width stays
                          Case{6, 0, 5, 120, 8}}) { // the cell stays inside the block
        EXPECT_EQ(justifiedWidth(c.oldWidth, c.count, c.margin, c.left), c.expected)
            << c.oldWidth << " " << c.count << " " << c.margin << " " << c.left;
    }
}

// One typeface of two blocks. Slot 34 ("A"): a 10 x 12 cell at (10, 10) of
// block 1, inked in its first 8 columns, so its margin at open is 2. Slot 96
// (slider 95, never scanned) the same cell in block 2. Slot 60 ("["): a 6-wide
// cell at left 121, one column short of the block's edge, with margin 2.
class Transfer : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(120, 'x');
        TypefacePlan tf = typeface("One", "", 2);
        tf.glyphs = [](int slot) {
            if (slot == 96) return GlyphFields{0, 1, 10, 10, 10, 12};
            if (slot == 60) return GlyphFields{0, 0, 121, 40, 6, 5};
            if (slot == 34) return GlyphFields{0, 0, 10, 10, 10, 12};
            return GlyphFields{0, 0, 40, 80, 3, 3};
        };
        tf.pixels = [](int block, int row, int col) -> uint8_t {
            if (block == 1 && row >= 11 && row <= 22 && col >= 11 && col <= 18) return 200;
            if (block == 1 && row >= 41 && row <= 45 && col >= 122 && col <= 125) return 150;  // "[", margin 2
            return 0;
        };
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        ASSERT_EQ(model().margin(1, 33), 2);
    }

    void setCapture(int inkUpToColumn, uint8_t grey = 255) {
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y) model().setCapture(x, y, x <= inkUpToColumn ? grey : 0);
    }
    void copyAt(int slider) {
        ui().HScroll1->setValue(slider);
        setCapture(capturedUpTo_, captureGrey_);
        ui().Command7->click();
    }
    int capturedUpTo_ = 5;
    uint8_t captureGrey_ = 255;
};

TEST_F(Transfer, CopyKeepsTheMarginMeasuredAtOpen) {
    struct Case {
        int inkUpTo;
        uint8_t grey;
        int expectedWidth;
    };
    // Ink ending 4 columns left of the edge gives 8, ink to the edge 12; a grey
    // of 1 is ink.
    for (const Case& c : {Case{5, 255, 8}, Case{9, 255, 12}, Case{7, 1, 10}}) {
        setGlyphWidth(model(), 1, 34, 10);
        window().session().navigator->refreshGlyph();  // the cell on screen follows the record
        capturedUpTo_ = c.inkUpTo;
        captureGrey_ = c.grey;
        copyAt(33);
        EXPECT_EQ(model().glyph(1, 34).width(), c.expectedWidth);
        EXPECT_EQ(infoLines().last(), QString("Slot 34 'A': Width Adjusted from 10 to %1").arg(c.expectedWidth));
    }
    // The capture went into the cell (the whole cell: see the next test).
    EXPECT_EQ(model().pixel(1, 1, 11, 11), 1);
    EXPECT_EQ(model().pixel(1, 1, 22, 20), 0);
    EXPECT_EQ(model().pixel(1, 1, 10, 11), 0);
    EXPECT_TRUE(state().hasUnsavedEdits());
}

TEST_F(Transfer, CopyOverwritesTheWholeCellZerosIncludedAndNothingElse) {
    ui().HScroll1->setValue(33);  // the 10 x 12 cell at rows 11..22, columns 11..20 of block 1
    std::vector<uint8_t> before(16384), after(16384);
    model().blockPixels(1, 1, before.data());
    auto at = [](const std::vector<uint8_t>& block, int row, int col) { return block[size_t((row - 1) * 128 + col - 1)]; };
    ASSERT_GT(at(before, 11, 17), 0);  // the font's own ink, where the capture has zeros
    ASSERT_EQ(at(before, 11, 21), 0);  // right of the cell
    ASSERT_EQ(at(before, 23, 11), 0);  // below it
    // Ink in the first 6 columns, 0 in the other 4, and a grey beyond the cell
    // that must not reach the block.
    for (int x = 0; x < 201; ++x)
        for (int y = 0; y < 201; ++y) model().setCapture(x, y, x < 10 && y < 12 ? (x <= 5 ? 255 : 0) : 77);
    ui().Command7->click();
    model().blockPixels(1, 1, after.data());
    for (int row = 1; row <= 128; ++row)
        for (int col = 1; col <= 128; ++col) {
            const bool inCell = row >= 11 && row <= 22 && col >= 11 && col <= 20;
            const int expected = inCell ? (col - 11 <= 5 ? 255 : 0) : at(before, row, col);
            ASSERT_EQ(at(after, row, col), expected) << "row " << row << ", column " << col;
        }
}

TEST_F(Transfer, UnmeasuredGlyphLosesItsEmptyColumnsAndEmptyCaptureKeepsTheWidth) {
    capturedUpTo_ = 5;
    copyAt(95);  // no margin was measured for slider value 95
    EXPECT_EQ(model().glyph(1, 96).width(), 6);
    EXPECT_EQ(infoLines().last(), "Slot 96: Width Adjusted from 10 to 6");

    capturedUpTo_ = -1;  // no ink at all
    copyAt(95);
    EXPECT_EQ(model().glyph(1, 96).width(), 6);
    EXPECT_EQ(infoLines().last(), "Slot 96: Width Adjusted from 6 to 6");
}

TEST_F(Transfer, CopyWritesTheGlyphsOwnBlockWhateverBlockWasChosen) {
    ui().HScroll1->setValue(95);  // slot 96 lies in block 2
    ui().Combo2->setCurrentIndex(0);  // block 1 chosen by hand
    ASSERT_EQ(state().currentBlock, 1);
    setCapture(9);
    ui().Command7->click();
    EXPECT_EQ(model().pixel(1, 2, 11, 11), 255);
    EXPECT_EQ(model().pixel(1, 1, 11, 11), 200);  // the other glyph's pixels stay
    EXPECT_EQ(model().pixel(1, 1, 11, 19), 0);
}

TEST_F(Transfer, WidenedCellStaysInsideItsBlock) {
    // Ink to the right edge of the 6-wide cell at left 121 would make it 8
    // wide with its margin of 2; the block has room for 7.
    ASSERT_EQ(model().margin(1, 59), 2);
    capturedUpTo_ = 5;
    copyAt(59);
    EXPECT_EQ(model().glyph(1, 60).width(), 7);
    EXPECT_EQ(infoLines().filter("Width Adjusted").last(), "Slot 60 '[': Width Adjusted from 6 to 7");
    // The "[" drawn for the slot reaches below the fixture's 6 x 5 cell, and the list says so.
    EXPECT_TRUE(infoLines().last().startsWith("Slot 60 '[' lost ")) << infoLines().join("|").toStdString();
}

TEST_F(Transfer, ScanMeasuresEveryRangeWhateverBoxesAreTicked) {
    // A fresh window and model: margins from the earlier open must not count.
    window_.reset();
    model_ = std::make_unique<FontModel>();
    window_ = std::make_unique<MainWindow>(*model_, &prompter_);
    window_->show();
    // Boxes left unticked (as an earlier run's settings bring them back) do
    // not narrow the scan: "A" (slider 33, in "A-Z") and "[" (slider 59, in
    // "rest") are both measured, each in its own cell.
    for (QCheckBox* box : {ui().Check1, ui().Check2, ui().Check3, ui().Check4}) box->setChecked(false);
    open(dir_.filePath("font.rcf"));
    EXPECT_EQ(model().margin(1, 33), 2);
    EXPECT_EQ(model().margin(1, 59), 2);
    EXPECT_FALSE(model().margin(1, 34).has_value());  // a glyph without ink gets no margin
    EXPECT_EQ(infoLines().last(), "Section:1");
    EXPECT_EQ(ui().HScroll1->value(), 90);  // the last character of the ranges, "z"
}

}  // namespace
}  // namespace gw::testsupport
