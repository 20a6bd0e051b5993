#include <chrono>

#include <QComboBox>
#include <QFrame>

#include "gui/GuiFixture.h"
#include "views/Canvas.h"
#include "editor/ViewDrawing.h"
#include "views/PixelViews.h"

namespace gw::testsupport {
namespace {

// Block pixels that differ from their right and lower neighbours.
uint8_t pattern(int block, int row, int col) { return uint8_t((row * 7 + col * 3 + block * 11) % 200 + 20); }

QRgb grey(int g) { return qRgb(g, g, g); }

// A row of 2 x 2 boxes drawn at once leaves the canvas exactly as the boxes
// drawn one by one, also where the row runs off any edge.
TEST(CanvasBoxRow, MatchesTheBoxesDrawnOneByOne) {
    QWidget surface;
    surface.resize(200, 100);
    Canvas byRow(&surface), byBox(&surface);
    const int width = byRow.image().width(), height = byRow.image().height();
    uint8_t greys[40];
    for (int k = 0; k < 40; ++k) greys[k] = uint8_t(30 + 5 * k);
    const QList<QPoint> corners{{10, 10}, {-5, 20}, {width - 25, 30}, {-45, 40}, {width, 50}, {12, -1}, {12, height - 1},
                                {14, height}, {13, 11}};
    for (QPoint c : corners) {
        for (int count : {1, 2, 40}) {
            byRow.fillGreyBoxRow(c.x(), c.y(), greys, count);
            for (int k = 0; k < count; ++k) byBox.fillGreyBox(c.x() + k, c.y(), c.x() + k + 1, c.y() + 1, greys[k]);
            ASSERT_EQ(byRow.image(), byBox.image()) << c.x() << "," << c.y() << " x " << count;
        }
    }
}

// A snapshot of the canvas taken through image() keeps what it showed.
TEST(CanvasBoxRow, DrawingDoesNotChangeACopyOfTheImage) {
    QWidget surface;
    Canvas canvas(&surface);
    canvas.fillGreyBox(0, 0, 6, 6, 50);
    const QImage before = canvas.image();
    canvas.fillGreyBox(0, 0, 6, 6, 90);
    const uint8_t greys[3] = {1, 2, 3};
    canvas.fillGreyBoxRow(0, 0, greys, 3);
    canvas.clear(QRect(0, 2, 3, 3));
    EXPECT_EQ(before.pixel(3, 3), grey(50));
    EXPECT_EQ(canvas.pixelAt(5, 5), grey(90));
    EXPECT_EQ(canvas.pixelAt(1, 0), grey(2));
    EXPECT_EQ(canvas.pixelAt(3, 0), grey(3));
}

class BlockDrawing : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        TypefacePlan tf = typeface("One", "", 2);
        tf.pixels = pattern;
        plan.typefaces = {tf};
        open(writeFont(plan));
        ASSERT_TRUE(prompter_.messages.isEmpty());
    }
};

// Whenever the yield hook may act during DrawBlock, the canvas shows exactly
// the boxes before the one about to be drawn: the last one drawn in its own
// grey, the next one's corner still in the grey of its left (or upper)
// neighbour's overlap.
TEST_F(BlockDrawing, AtEveryYieldTheCanvasHoldsTheBoxesDrawnSoFar) {
    ui().Combo2->setCurrentIndex(1);  // block 2
    YieldHook& hook = window().yieldHook();
    const YieldHook::Action windowAction = hook.action();
    const int L = ui().Image1->x(), T = ui().Image1->y();
    Canvas& canvas = *named<Canvas>(window(), QStringLiteral("Canvas"));
    canvas.clear(QRect(L, T, 130, 130));
    const uint64_t start = hook.calls();
    int checks = 0;
    hook.setInterval(std::chrono::microseconds(0));
    hook.setAction([&] {
        const int next = int(hook.calls() - start) - 1;  // the box about to be drawn, from 0
        if (next < 0 || next >= kBlockBytes) return;
        ++checks;
        const int j = next / 128 + 1, i = next % 128 + 1;
        if (next > 0) {
            const int pj = (next - 1) / 128 + 1, pi = (next - 1) % 128 + 1;
            EXPECT_EQ(canvas.pixelAt(L + pi - 1, T + pj - 1), grey(pattern(2, pj, pi))) << "box " << next - 1;
        }
        const QRgb corner = canvas.pixelAt(L + i - 1, T + j - 1);
        if (i > 1)
            EXPECT_EQ(corner, grey(pattern(2, j, i - 1))) << "box " << next;
        else if (j > 1)
            EXPECT_EQ(corner, grey(pattern(2, j - 1, 1))) << "box " << next;
        else
            EXPECT_EQ(corner, 0u) << "box " << next;
        // Nothing beyond: in the first row, the column right of that corner
        // is still clear.
        if (j == 1) {
            EXPECT_EQ(canvas.pixelAt(L + i, T + j - 1), 0u);
        }
    });
    drawBlock(window().session());
    hook.setAction(windowAction);
    hook.setInterval(std::chrono::milliseconds(8));
    EXPECT_EQ(hook.calls() - start, uint64_t(kBlockBytes));
    EXPECT_GE(checks, kBlockBytes / 64);
    for (int j : {1, 2, 64, 128})
        for (int i : {1, 2, 77, 128}) EXPECT_EQ(canvas.pixelAt(L + i - 1, T + j - 1), grey(pattern(2, j, i)));
    EXPECT_EQ(canvas.pixelAt(L + 128, T + 5), grey(pattern(2, 6, 128)));
    EXPECT_EQ(canvas.pixelAt(L + 5, T + 128), grey(pattern(2, 128, 6)));
}

}  // namespace
}  // namespace gw::testsupport
