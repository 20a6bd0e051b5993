#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "gui/GuiFixture.h"
#include "views/BlockMarks.h"
#include "views/Canvas.h"
#include "views/CaptureFrame.h"

namespace gw::testsupport {
namespace {

// The block view and the glyph views zoomed where they are: the layout stays,
// a part of each view shows larger, and the pointer still reaches the pixel
// it is over. Widgets are found as a user's tools would, by name.
class InPlaceZoom : public GuiFixture {
protected:
    QWidget* named(const char* name) {
        auto* w = window().findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Canvas* canvas() { return window().findChild<Canvas*>(QStringLiteral("Canvas")); }
    QScrollBar* bar(const char* name) { return window().findChild<QScrollBar*>(QString::fromLatin1(name)); }
    // Every widget's place on the drawing surface.
    std::map<QString, QRect> layout() {
        std::map<QString, QRect> places;
        for (QWidget* w : named("surface")->findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) places[w->objectName()] = w->geometry();
        return places;
    }
    void ctrlWheel(QWidget* target, QPoint at, int notches) {
        QWheelEvent wheel(QPointF(at), target->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    void click(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), target->mapToGlobal(QPointF(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), target->mapToGlobal(QPointF(at)), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    // What the window shows at surface point `p`, and what was drawn at `d`.
    QRgb shownAt(const QImage& shot, QPoint p) { return shot.pixel(p) | 0xff000000u; }
    QRgb drawnAt(QPoint d) { return canvas()->pixelAt(d.x(), d.y()) | 0xff000000u; }
};

// The keys zoom every view about the current glyph, the window's layout
// unmoved; Ctrl+0 shows the designed scale again, pixel for pixel.
TEST_F(InPlaceZoom, TheKeysZoomTheViewsAboutTheCurrentGlyphAndTheLayoutStays) {
    openDemoLike(1, 12);
    bar("HScroll1")->setValue(60);  // slot 61, in the block's lower half
    const QImage designed = grabSurface();
    const std::map<QString, QRect> before = layout();
    const QSize windowSize = window().size();

    // Glyph, "Zoom In" twice, as Ctrl+= gives it.
    QAction* zoomIn = window().findChild<QAction*>(QStringLiteral("mnuGlyphZoomIn"));
    ASSERT_NE(zoomIn, nullptr);
    EXPECT_TRUE(zoomIn->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Equal)));
    zoomIn->trigger();
    zoomIn->trigger();
    EXPECT_EQ(layout(), before);
    EXPECT_EQ(window().size(), windowSize);

    // The block view: each block pixel a 3 x 3 square, the current glyph's
    // box in the middle of the view.
    const QImage shot = grabSurface();
    const QPoint corner = named("Image1")->pos();
    const GlyphRecord g = model().glyph(1, 61);
    const QPoint centre(g.left() + (g.width() + 1) / 2, g.top() + (g.height() + 1) / 2);
    // The marks lie over the view in colour; the greys are the drawing.
    const auto grey = [](QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
    // The origin the view shows from: the one under which every grey pixel
    // shown is the drawn pixel under it, three times as large.
    const auto agrees = [&](QPoint o, int step) {
        for (int y = 0; y < 128; y += step)
            for (int x = 0; x < 128; x += step) {
                const QRgb shown = shownAt(shot, corner + QPoint(x, y));
                if (grey(shown) && shown != drawnAt(corner + o + QPoint(x / 3, y / 3))) return false;
            }
        return true;
    };
    QPoint origin(-1, -1);
    for (int oy = 0; oy <= 129 - 43 && origin.x() < 0; ++oy)
        for (int ox = 0; ox <= 129 - 43 && origin.x() < 0; ++ox)
            if (agrees(QPoint(ox, oy), 5) && agrees(QPoint(ox, oy), 1)) origin = QPoint(ox, oy);
    ASSERT_GE(origin.x(), 0) << "the block view is not shown at three times its size";
    // About the current glyph: its box's centre in the middle, as far as the
    // block's edges allow.
    const QPoint expected(std::clamp(centre.x() - 64 / 3, 0, 129 - 129 / 3),
                          std::clamp(centre.y() - 64 / 3, 0, 129 - 129 / 3));
    EXPECT_LE(std::abs(origin.x() - expected.x()), 1) << origin.x() << " " << expected.x();
    EXPECT_LE(std::abs(origin.y() - expected.y()), 1) << origin.y() << " " << expected.y();

    // Nothing outside the three views changed.
    const QRect views[] = {named("BlockMarks")->geometry(), named("GlyphImage(0)")->geometry(),
                           named("Glyphimager")->geometry()};
    int outside = 0;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3) {
            bool inView = false;
            for (const QRect& r : views) inView = inView || r.adjusted(-1, -1, 1, 1).contains(x, y);
            if (!inView && shot.pixel(x, y) != designed.pixel(x, y)) ++outside;
        }
    EXPECT_EQ(outside, 0);

    QAction* actual = window().findChild<QAction*>(QStringLiteral("mnuGlyphZoomReset"));
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(actual->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    actual->trigger();
    EXPECT_EQ(grabSurface(), designed);
}

// Ctrl+wheel zooms the view under the pointer about the pointer: the block
// pixel under it stays under it, and a click there selects that pixel's glyph.
TEST_F(InPlaceZoom, TheWheelZoomsTheBlockViewAboutThePointerAndClicksFollow) {
    openDemoLike(1, 12);
    bar("HScroll1")->setValue(33);
    QWidget* marks = named("BlockMarks");
    const QPoint corner = named("Image1")->pos();
    const QPoint pointer = corner - marks->pos() + QPoint(90, 70);  // block pixel (90, 70) from 0
    const QRgb under = drawnAt(corner + QPoint(90, 70));
    ctrlWheel(marks, pointer, 1);
    ctrlWheel(marks, pointer, 1);
    ctrlWheel(marks, pointer, 1);  // 4x
    const QImage shot = grabSurface();
    EXPECT_EQ(shownAt(shot, corner + QPoint(90, 70)), under);
    // Pixels nearby are each 4 x 4 now: the view's pixel 4 to the right
    // shows the drawn pixel 1 to the right.
    EXPECT_EQ(shownAt(shot, corner + QPoint(94, 70)), drawnAt(corner + QPoint(91, 70)));

    // A click on the shown box of slot 50 selects it.
    const GlyphRecord other = model().glyph(1, 50);
    ASSERT_EQ(other.blockNumber(), 0);
    const QPointF drawn(other.left() + other.width() / 2.0, other.top() + other.height() / 2.0);
    const QPointF shown = QPointF(90, 70) + (drawn - QPointF(90, 70)) * 4;
    if (QRectF(0, 0, 128, 128).contains(shown)) {
        click(marks, (shown + QPointF(corner - marks->pos())).toPoint());
        EXPECT_EQ(bar("HScroll1")->value(), 49);
    }
    // A click under the pointer's spot selects the glyph whose box holds (90, 70).
    bar("HScroll1")->setValue(16);
    click(marks, pointer);
    const int slot = bar("HScroll1")->value() + 1;
    const GlyphRecord hit = model().glyph(1, slot);
    EXPECT_TRUE(QRect(hit.left(), hit.top(), hit.width() + 1, hit.height() + 1).contains(90, 70))
        << "slot " << slot;
    // Zoomed out again, the view is as designed.
    for (int i = 0; i < 5; ++i) ctrlWheel(marks, pointer, -1);
    EXPECT_EQ(shownAt(grabSurface(), corner + QPoint(20, 20)), drawnAt(corner + QPoint(20, 20)));
}

// The pixel brush paints the cell under the pointer at every factor, with
// the capture view zoomed about any point.
TEST_F(InPlaceZoom, ThePixelBrushReachesTheCellUnderThePointerAtEveryFactor) {
    openDemoLike(1, 12);
    bar("HScroll1")->setValue(33);
    auto* capture = static_cast<CaptureFrame*>(named("Glyphimager"));
    const QSize size = capture->size();
    ASSERT_GE(size.width(), 40);
    bar("HScroll2")->setValue(200);  // the grey the left button paints
    const QPoint about(size.width() * 2 / 3, size.height() / 3);
    for (int factor = 1; factor <= 4; ++factor) {
        SCOPED_TRACE(factor);
        if (factor > 1) ctrlWheel(capture, about, 1);
        const ViewZoom zoom = canvas()->zoomOf(capture);
        EXPECT_EQ(zoom.factor, factor);
        // The cells shown under the pointer's spot and near two corners of
        // the view, each clicked at the middle of where it is shown.
        int clicked = 0;
        for (const QPoint spot : {about, QPoint(4, 4), QPoint(size.width() - 5, size.height() - 5)}) {
            const QPointF under = zoom.toDrawn(QPointF(spot));
            const QPoint cell(int(under.x()) / 8, int(under.y()) / 8);
            for (int x = 0; x < 201; ++x)
                for (int y = 0; y < 201; ++y) model().setCapture(x, y, 50);
            const QPointF at = zoom.toShown(QPointF(8 * cell.x() + 3.5, 8 * cell.y() + 3.5));
            if (!QRectF(QPointF(1, 1), QSizeF(size) - QSizeF(2, 2)).contains(at)) continue;
            click(capture, at.toPoint());
            ++clicked;
            EXPECT_EQ(model().capture(cell.x(), cell.y()), 200) << cell.x() << "," << cell.y();
            int painted = 0;
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 30; ++y) painted += model().capture(x, y) == 200;
            EXPECT_EQ(painted, 1);
            // And the window shows the paint under the pointer.
            EXPECT_EQ(qGray(grabSurface().pixel(capture->pos() + at.toPoint())), 200);
        }
        EXPECT_GE(clicked, 2);
    }
}

}  // namespace
}  // namespace gw::testsupport
