#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/ZoomView.h"
#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

using Zoom = GuiFixture;

TEST_F(Zoom, ZoomInShowsTheBlockMagnifiedAndAClickThereSelectsAGlyph) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);  // slot 34, "A"
    trigger("mnuGlyphZoomWindow");
    auto* zoom = window().findChild<ZoomView*>(QStringLiteral("dlgZoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->scale(), 2);
    // The zoom keys zoom the window itself there.
    QTest::keyClick(zoom, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(zoom->scale(), 3);
    QTest::keyClick(zoom, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom->scale(), 2);
    // Ctrl+wheel zooms; the block view in the main window keeps its size.
    QWheelEvent up(QPointF(5, 5), zoom->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 240), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(zoom, &up);
    EXPECT_EQ(zoom->scale(), 4);
    EXPECT_EQ(ui().Image1->size(), QSize(128, 128));

    // Each block pixel is a 4 x 4 square of its grey, after a border of 3 block pixels.
    const QImage shot = zoom->grab().toImage();
    const GlyphRecord a = model().glyph(1, 34);
    const int row = a.top() + 2, col = a.left() + 2;
    const int g = model().pixel(1, 1, row, col);
    EXPECT_EQ(QColor(shot.pixel((3 + col - 1) * 4 + 1, (3 + row - 1) * 4 + 1)), QColor(g, g, g));

    // A click on slot 50's box there selects it.
    const GlyphRecord other = model().glyph(1, 50);
    ASSERT_EQ(other.blockNumber(), 0);
    const QPoint at((3 + other.left() + other.width() / 2) * 4 + 1, (3 + other.top() + other.height() / 2) * 4 + 1);
    QTest::mouseClick(zoom, Qt::LeftButton, {}, at);
    EXPECT_EQ(ui().HScroll1->value(), 49);
}

}  // namespace
}  // namespace gw::testsupport
