#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "editor/CapturePainter.h"
#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"

namespace gw::testsupport {
namespace {

TEST(PointerToCell, FollowsTheDrawnPitchOfEightPixels) {
    struct Case {
        double pixels;
        int cell;
    };
    // A pixel in a gap (the 8th of a pitch) belongs to the cell on its left.
    for (const Case& c : {Case{0, 0}, Case{6, 0}, Case{7, 0}, Case{8, 1}, Case{70, 8}, Case{71, 8}, Case{72, 9},
                          Case{-1, -1}, Case{-0.5, -1}, Case{7.9, 0}}) {
        EXPECT_EQ(CapturePainter::cellAt(c.pixels), c.cell) << c.pixels;
    }
}

class Painting : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 1);
        tf.glyphs = [](int slot) { return slot == 101 ? GlyphFields{0, 0, 20, 30, 9, 6} : GlyphFields{0, 0, 2, 3, 4, 4}; };
        tf.pixels = [](int, int row, int col) { return uint8_t((row * 5 + col * 3) % 250 + 1); };
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        ui().HScroll1->setValue(100);  // slot 101: 9 x 6 at (20, 30), no rendering beyond value 93
        ASSERT_EQ(state().cellWidthLess1, 8);
        clearCapture();
    }
    void clearCapture() {
        for (int x = 0; x < 201; ++x)
            for (int y = 0; y < 201; ++y) model().setCapture(x, y, 50);
    }
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QWidget* frame = ui().Glyphimager;
        QMouseEvent event(type, QPointF(pos), frame->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(frame, &event);
    }
    void press(QPoint p, Qt::MouseButton b) { mouse(QEvent::MouseButtonPress, p, b, b); }
    void move(QPoint p, Qt::MouseButtons held) { mouse(QEvent::MouseMove, p, Qt::NoButton, held); }
    void release(QPoint p, Qt::MouseButton b) { mouse(QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
};

TEST_F(Painting, LeftPaintsTheGreyRightPaintsBlackAndGapsBelongToTheLeftCell) {
    ui().HScroll2->setValue(200);
    press({7, 7}, Qt::LeftButton);  // a gap pixel: cell (0, 0)
    EXPECT_EQ(model().capture(0, 0), 200);
    EXPECT_EQ(model().capture(1, 0), 50);
    move({8 * 3 + 2, 8 * 2 + 2}, Qt::LeftButton);
    EXPECT_EQ(model().capture(3, 2), 200);
    release({8 * 3 + 2, 8 * 2 + 2}, Qt::LeftButton);
    press({8 * 3 + 2, 8 * 2 + 2}, Qt::RightButton);
    EXPECT_EQ(model().capture(3, 2), 0);
    // The cell is drawn where it was painted.
    const QImage shot = grabSurface();
    const QPoint corner = ui().Glyphimager->pos();
    EXPECT_EQ(shot.pixel(corner + QPoint(3, 3)), qRgb(200, 200, 200));
    EXPECT_EQ(shot.pixel(corner + QPoint(8 * 3 + 3, 8 * 2 + 3)), qRgb(0, 0, 0));
    // The swatch shows the grey.
    EXPECT_EQ(ui().Text16->palette().color(QPalette::Base), QColor(200, 200, 200));
}

TEST_F(Painting, DragPastTheRightEdgePaintsUpToTheLastColumnOnly) {
    press({2, 10}, Qt::LeftButton);
    for (int x = 2; x < 8 * 14; x += 3) move({x, 10}, Qt::LeftButton);
    release({8 * 14, 10}, Qt::LeftButton);
    for (int x = 0; x <= 8; ++x) EXPECT_EQ(model().capture(x, 1), 255) << x;
    for (int x = 9; x < 14; ++x) EXPECT_EQ(model().capture(x, 1), 50) << x;
    // Left of or above the frame paints nothing.
    press({-3, 10}, Qt::RightButton);
    press({10, -3}, Qt::RightButton);
    EXPECT_EQ(model().capture(0, 1), 255);
    EXPECT_EQ(model().capture(1, 0), 50);
}

TEST_F(Painting, TwoButtonsOrTheMiddleButtonPaintNothing) {
    move({10, 10}, Qt::LeftButton | Qt::RightButton);
    move({20, 10}, Qt::MiddleButton);
    press({20, 20}, Qt::MiddleButton);
    EXPECT_EQ(model().capture(1, 1), 50);
    EXPECT_EQ(model().capture(2, 1), 50);
    EXPECT_EQ(model().capture(2, 2), 50);
    // Release still redraws the whole view.
    release({20, 20}, Qt::MiddleButton);
    EXPECT_EQ(grabSurface().pixel(ui().Glyphimager->pos() + QPoint(8 * 8 + 2, 8 * 5 + 2)), qRgb(50, 50, 50));
}

TEST_F(Painting, GreyZeroPaintsLikeTheRightButton) {
    ui().HScroll2->setValue(0);
    press({10, 10}, Qt::LeftButton);
    EXPECT_EQ(model().capture(1, 1), 0);
}

TEST_F(Painting, RecalledGlyphCopiedBackKeepsItsPixels) {
    ui().Combo2->setCurrentIndex(0);
    ui().Command10->click();  // Render Old Glyph
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 6; ++y) ASSERT_EQ(model().capture(x, y), model().pixel(1, 1, 31 + y, 21 + x));
    EXPECT_EQ(model().capture(9, 0), 50);  // beyond the box: untouched
    std::vector<uint8_t> before(16384), after(16384);
    model().blockPixels(1, 1, before.data());
    ui().Command7->click();
    model().blockPixels(1, 1, after.data());
    EXPECT_EQ(before, after);
}

// Recall and copy over a font of three typefaces of different cell sizes, each
// of several blocks: the recalled glyph is always the current glyph's cell, so
// copying it straight back changes no pixel and no width, whatever typeface or
// block was chosen by hand after the glyph was last shown.
class RecallAndCopy : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        open(writeFont(demoLikePlan(3)));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        for (int t = 1; t <= 3; ++t) ASSERT_GE(model().typeface(t).blockCount, 3) << t;
    }
    std::vector<uint8_t> everyPixel() const {
        std::vector<uint8_t> all;
        for (int t = 1; t <= 3; ++t)
            for (int b = 1; b <= model_->typeface(t).blockCount; ++b)
                for (int row = 1; row <= 128; ++row)
                    for (int col = 1; col <= 128; ++col) all.push_back(model_->pixel(t, b, row, col));
        return all;
    }
};

TEST_F(RecallAndCopy, CopyingARecalledGlyphBackChangesNothing) {
    struct Path {
        const char* name;
        int shownTypeface, slider;
        int typefaceByHand, blockByHand;  // 0: none chosen
    };
    // Slot 41 lies in block 1 of typeface 1 and block 2 of typeface 3.
    for (const Path& p : {Path{"typeface and block chosen by hand", 1, 40, 3, 3},
                          Path{"typeface chosen by hand", 1, 40, 3, 0},
                          Path{"typeface with smaller cells chosen by hand", 3, 70, 1, 0},
                          Path{"block chosen by hand", 3, 40, 0, 1},
                          Path{"as navigated", 2, 40, 0, 0}}) {
        SCOPED_TRACE(p.name);
        ui().Combo1->setCurrentIndex(p.shownTypeface - 1);
        ui().HScroll1->setValue(p.slider - 1);
        ui().HScroll1->setValue(p.slider);  // shows the glyph of the shown typeface
        if (p.typefaceByHand) ui().Combo1->setCurrentIndex(p.typefaceByHand - 1);
        if (p.blockByHand) ui().Combo2->setCurrentIndex(p.blockByHand - 1);
        const int t = state().currentTypeface;
        const int slot = p.slider + 1;
        const GlyphRecord r = model().glyph(t, slot);
        const std::vector<uint8_t> before = everyPixel();

        ui().Command10->click();  // Render Old Glyph
        int differing = 0;
        for (int dx = 0; dx < r.width(); ++dx)
            for (int dy = 0; dy < r.height(); ++dy)
                differing += model().capture(dx, dy) !=
                             model().pixel(t, r.blockNumber() + 1, r.top() + 1 + dy, r.left() + 1 + dx);
        EXPECT_EQ(differing, 0) << "recalled pixels that are not the glyph's";

        ui().Command7->click();  // Copy Glyph
        EXPECT_EQ(model().glyph(t, slot).width(), r.width());
        EXPECT_TRUE(everyPixel() == before);
        EXPECT_TRUE(infoLines().last().endsWith(QString(": Width Adjusted from %1 to %1").arg(r.width())))
            << infoLines().last().toStdString();
    }
}

}  // namespace
}  // namespace gw::testsupport
