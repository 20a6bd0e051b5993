/*
 * Tests how the window draws a block, glyph outlines, a magnified glyph and the capture, by
 * grabbing the whole surface and checking single pixels. SetUp writes a font with one typeface of
 * two blocks whose grey values come from `pattern`, so each pixel's expected grey can be computed
 * from its block, row and column. Most slots share one 5 x 7 box in block 1. Slots 41 to 43 get a
 * large box in block 2, a 10 x 10 box and an empty box. The tests choose a slot through HScroll1,
 * where value v shows slot v + 1.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QScrollBar>

#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"
#include "editor/ViewDrawing.h"
#include "views/PixelViews.h"

namespace gw::testsupport {
namespace {

// Block pixels that differ from their right and lower neighbours.
uint8_t pattern(int block, int row, int col) { return uint8_t((row * 7 + col * 3 + block * 11) % 200 + 20); }

// Builds the grey that a drawn byte g reads back as, so it can be compared with grabbed pixels.
QRgb grey(int g) { return qRgb(g, g, g); }

class PixelViews : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 2);
        tf.pixels = pattern;
        // Gives the glyph record for each slot. Every slot not named below gets the 5 x 7 box at
        // left 10, top 20 in block 1 (block number 0).
        tf.glyphs = [](int slot) {
            GlyphFields g;
            g.blockNumber = 0;
            g.left = 10;
            g.top = 20;
            g.width = 5;
            g.height = 7;
            if (slot == 41) g = GlyphFields{0, 1, 0, 0, 50, 50};  // a big glyph in block 2
            if (slot == 42) g = GlyphFields{0, 0, 3, 4, 10, 10};
            if (slot == 43) g = GlyphFields{0, 0, 3, 4, 0, 6};
            return g;
        };
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        // Shows the first typeface, so the block and glyph views draw from the font written above.
        ui().Combo1->setCurrentIndex(0);
    }
    QPoint corner(QWidget* w) { return w->pos(); }
};

// Pixel (i, j) of the view shows block row j and column i, both counted from 1. For example, i =
// 77, j = 64 is read at (L + 76, T + 63) and must be pattern(1, 64, 77).
TEST_F(PixelViews, BlockViewShowsEachPixelAndRepeatsTheLastColumnAndRow) {
    // Switches to block 2 and back because setting a combo to its current index emits no change,
    // so the block would not be redrawn.
    ui().Combo2->setCurrentIndex(1);
    ui().Combo2->setCurrentIndex(0);
    const QImage shot = grabSurface();
    const int L = ui().Image1->x(), T = ui().Image1->y();
    for (int j : {1, 2, 64, 127, 128})
        for (int i : {1, 2, 77, 127, 128})
            EXPECT_EQ(shot.pixel(L + i - 1, T + j - 1), grey(pattern(1, j, i))) << i << "," << j;
    // The 129th column and row repeat column 128 and row 128 (the row is
    // partly under the "Outline" box, so read it to the right of that).
    for (int j : {1, 90, 128}) EXPECT_EQ(shot.pixel(L + 128, T + j - 1), grey(pattern(1, j, 128)));
    for (int i : {70, 100}) EXPECT_EQ(shot.pixel(L + i - 1, T + 128), grey(pattern(1, 128, i)));
}

TEST_F(PixelViews, OutlineMarksTheGlyphsOfTheShownBlockOnlyWhenTicked) {
    const int L = ui().Image1->x(), T = ui().Image1->y();
    ui().Check5->setChecked(true);
    // Ticking alone leaves the old drawing in place; the outline appears only once the block is
    // drawn again below.
    EXPECT_NE(surfacePixel(L + 10, T + 20), qRgb(255, 0, 0));  // ticking redraws nothing by itself
    ui().Combo2->setCurrentIndex(1);
    ui().Combo2->setCurrentIndex(0);
    const QImage shot = grabSurface();
    const QRgb red = qRgb(255, 0, 0);
    // The outline spans left to left + width and top to top + height. For the 5 x 7 box at (10,
    // 20), that gives corners at (10, 20) and (15, 27).
    EXPECT_EQ(shot.pixel(L + 10, T + 20), red);
    EXPECT_EQ(shot.pixel(L + 15, T + 27), red);
    EXPECT_EQ(shot.pixel(L + 15, T + 20), red);
    // Pixel (12, 23) lies inside the box, so it keeps its block grey: row 24 and column 13,
    // counted from 1.
    EXPECT_EQ(shot.pixel(L + 12, T + 23), grey(pattern(1, 24, 13)));  // inside stays
    // Block 2 holds only slot 41's 50 x 50 glyph, outlined from (0, 0) to (50, 50).
    ui().Combo2->setCurrentIndex(1);
    const QImage second = grabSurface();
    EXPECT_EQ(second.pixel(L + 50, T + 50), red);
    // In block 2 only slot 41's glyph is outlined, so where block 1's outline was drawn, block 2's
    // own pixel now shows.
    EXPECT_EQ(second.pixel(L + 10, T + 20), grey(pattern(2, 21, 11)));
}

// Each glyph pixel becomes an 8-pixel cell: 7 drawn pixels and 1 pixel of gap. A 10 x 10 glyph
// therefore fills 80 x 80.
TEST_F(PixelViews, GlyphViewDrawsMagnifiedCellsWithGaps) {
    ui().HScroll1->setValue(41);  // slot 42: 10 x 10 at left 3, top 4
    EXPECT_EQ(ui().GlyphImage->size(), QSize(80, 80));
    EXPECT_EQ(ui().Glyphimager->size(), QSize(80, 80));
    // The start fields are the record's left and top plus 1 (3 → 4, 4 → 5). The Less1 fields are
    // the width and height minus 1.
    EXPECT_EQ(state().cellColStart, 4);
    EXPECT_EQ(state().cellRowStart, 5);
    EXPECT_EQ(state().cellWidthLess1, 9);
    EXPECT_EQ(state().cellHeightLess1, 9);
    const QImage shot = grabSurface();
    const int L = ui().GlyphImage->x(), T = ui().GlyphImage->y();
    for (int i : {0, 3, 9})
        for (int j : {0, 5, 9}) {
            const QRgb cell = grey(pattern(1, 5 + j, 4 + i));
            // Cell (i, j) shows block pixel row 5 + j, column 4 + i. Its drawn pixels run from
            // offset 0 to offset 6, and offset 7 is the gap.
            EXPECT_EQ(shot.pixel(L + 8 * i, T + 8 * j), cell);          // first corner (covers the border)
            EXPECT_EQ(shot.pixel(L + 8 * i + 6, T + 8 * j + 6), cell);  // last corner
            EXPECT_NE(shot.pixel(L + 8 * i + 7, T + 8 * j + 3), cell);  // the gap
        }
}

TEST_F(PixelViews, SmallerGlyphErasesTheLargerOne) {
    const int L = ui().GlyphImage->x(), T = ui().GlyphImage->y();
    // Cells left of the capture frame, which grows with the glyph too.
    const QList<QPoint> points{{30, 45}, {20, 2}, {2, 20}, {34, 34}};
    ui().HScroll1->setValue(41);  // 10 x 10
    QImage shot = grabSurface();
    QList<QRgb> background;
    for (QPoint p : points) background << shot.pixel(L + 8 * p.x() + 3, T + 8 * p.y() + 3);
    ui().HScroll1->setValue(40);  // 50 x 50
    shot = grabSurface();
    for (QPoint p : points)
        EXPECT_EQ(shot.pixel(L + 8 * p.x() + 3, T + 8 * p.y() + 3), grey(pattern(2, p.y() + 1, p.x() + 1)));
    ui().HScroll1->setValue(41);
    shot = grabSurface();
    // Going back to the small glyph must restore whatever lay there before, not leave the large
    // glyph's cells behind.
    for (int n = 0; n < points.size(); ++n)
        EXPECT_EQ(shot.pixel(L + 8 * points[n].x() + 3, T + 8 * points[n].y() + 3), background[n]);
}

TEST_F(PixelViews, EmptyGlyphDrawsNothingAndEmptiesItsCell) {
    ui().HScroll1->setValue(42);  // width 0, height 6
    EXPECT_EQ(ui().GlyphImage->width(), 0);
    // Width 0 gives a view 0 pixels wide. The height is still 6 cells of 8 pixels, 48 in all, and
    // cellWidthLess1 drops to -1.
    EXPECT_EQ(ui().GlyphImage->height(), 48);
    EXPECT_EQ(state().cellWidthLess1, -1);
    EXPECT_EQ(state().cellHeightLess1, 5);
}

TEST_F(PixelViews, CaptureViewDrawsTheCaptureOverTheCellSize) {
    ui().HScroll1->setValue(41);  // 10 x 10
    // Fills a 12 x 12 capture with grey 10x + y, which is two cells wider and taller than the
    // glyph.
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y) model().setCapture(x, y, uint8_t(10 * x + y));
    drawCapture(window().session());
    const QImage shot = grabSurface();
    const int L = ui().Glyphimager->x(), T = ui().Glyphimager->y();
    EXPECT_EQ(shot.pixel(L, T), grey(0));
    // Cell (9, 4) holds 10·9 + 4 = 94. It is read at its last drawn pixel, offset 6.
    EXPECT_EQ(shot.pixel(L + 8 * 9 + 6, T + 8 * 4 + 6), grey(94));
    // Column 10 would hold 100, but the glyph is 10 wide, so only columns 0 to 9 are drawn.
    EXPECT_NE(shot.pixel(L + 8 * 10 + 3, T + 3), grey(100));  // beyond the cell size: not drawn
}

}  // namespace
}  // namespace gw::testsupport
