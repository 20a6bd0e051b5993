// Sampling the RenderLabel and mapping the pointer over the capture view work
// in the layout's pixels, so a screen with two device pixels to a layout pixel
// gives the same cells as one with a single pixel. These tests run in the
// normal suite and again with QT_SCALE_FACTOR=2 (see tests/CMakeLists.txt).
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "gui/GuiFixture.h"
#include "views/CaptureFrame.h"

namespace gw::testsupport {
namespace {

int greyOf(QColor c) { return (c.red() + c.green() + c.blue() + 1) / 3; }

class HighDensity : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // Run with a scale factor, the window must really be at that ratio.
        const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
        if (!factor.isEmpty()) {
            ASSERT_EQ(window().devicePixelRatio(), factor.toDouble());
        }
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 1);
        tf.glyphs = [](int) { return GlyphFields{0, 0, 0, 0, 40, 44}; };
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
        chooseDejaVu(36);
        ASSERT_TRUE(QFontMetrics(ui().Label5->font()).inFont(QChar('A'))) << "DejaVu Sans is needed";
        ui().HScroll1->setValue(33);  // "A", sampled into a 40 x 44 cell
        ASSERT_EQ(state().cellWidthLess1, 39);
    }
    int capture(int x, int y) { return model().capture(x, y); }
};

TEST_F(HighDensity, SamplingFindsTheBackdropsCornerInTheSameCell) {
    // 50 pixels left of and above the RenderLabel lie 2 pixels beyond the
    // backdrop's corner at (672, 96): the window's background there, the
    // backdrop's menu-text colour from the third column and row on.
    ui().Text10->setText("-50");
    ui().Text9->setText("-50");
    const int background = greyOf(window().palette().color(QPalette::Window));
    const int backdrop = greyOf(QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText));
    ASSERT_NE(background, backdrop);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 44; ++y)
            ASSERT_EQ(capture(x, y), x < 2 || y < 2 ? background : backdrop) << x << "," << y;
}

TEST_F(HighDensity, CharacterIsSampledAsItIsDrawnAtOneLayoutPixelAPixel) {
    // The RenderLabel's character drawn here at a ratio of 1, as the label
    // draws itself: its font, its text colour, at its top-left corner.
    QLabel* label = ui().Label5;
    QImage drawn(label->size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(1);
    drawn.fill(label->palette().color(QPalette::Window));
    {
        QPainter painter(&drawn);
        painter.setFont(label->font());
        painter.setPen(label->palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), label->size()), Qt::AlignLeft | Qt::AlignTop, label->text());
    }
    int ink = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 44; ++y) {
            ASSERT_EQ(capture(x, y), greyOf(drawn.pixelColor(x, y))) << x << "," << y;
            ink += capture(x, y) > 0;
        }
    EXPECT_GT(ink, 100);
}

TEST_F(HighDensity, PointerFindsTheSameCellsAsTheDrawnPitch) {
    // Events through the window system, as a real mouse gives them: pixel 71
    // from the frame's left edge is the gap after cell 8, pixel 72 starts cell 9.
    ui().HScroll2->setValue(200);
    for (int x = 0; x < 201; ++x)
        for (int y = 0; y < 201; ++y) model().setCapture(x, y, 50);
    struct Case {
        QPoint pixel;
        int cellX, cellY;
    };
    // (QTest takes the point (0, 0) for the frame's centre, so the corner cell
    // is tried at (1, 1).)
    for (const Case& c : {Case{{1, 1}, 0, 0}, Case{{7, 7}, 0, 0}, Case{{8, 15}, 1, 1}, Case{{71, 20}, 8, 2},
                          Case{{72, 20}, 9, 2}, Case{{150, 300}, 18, 37}}) {
        QTest::mouseClick(ui().Glyphimager, Qt::LeftButton, Qt::NoModifier, c.pixel);
        EXPECT_EQ(capture(c.cellX, c.cellY), 200) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_EQ(state().pointerCellX, c.cellX);
        EXPECT_EQ(state().pointerCellY, c.cellY);
    }
    EXPECT_EQ(capture(2, 1), 50);  // nothing in between
    EXPECT_EQ(capture(0, 1), 50);
}

}  // namespace
}  // namespace gw::testsupport
