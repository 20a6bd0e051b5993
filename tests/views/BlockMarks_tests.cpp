#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "editor/FontHistory.h"
#include "gui/GuiFixture.h"
#include "views/BlockMarks.h"

namespace gw::testsupport {
namespace {

class BlockMarksOnScreen : public GuiFixture {
protected:
    // The pixels of ring `distance` around the box of `r` (1: one pixel
    // outside the box and its outline), along its top edge, left to right.
    std::vector<QRgb> topOfRing(const QImage& shot, const GlyphRecord& r, int distance) {
        std::vector<QRgb> out;
        const QPoint L = ui().Image1->pos();
        for (int x = r.left() - distance; x <= r.left() + r.width() + distance; ++x)
            out.push_back(shot.pixel(L + QPoint(x, r.top() - distance)));
        return out;
    }
    static int count(const std::vector<QRgb>& pixels, QRgb colour) {
        return int(std::count(pixels.begin(), pixels.end(), colour));
    }
};

// Orange and blue are 1.75 : 1 apart in grey: the marks differ in form too.
// A changed glyph: a dashed ring 1. The current glyph: a solid ring 2 (and a
// solid ring 1 when it is unchanged). Both on the current glyph once it is
// changed.
TEST_F(BlockMarksOnScreen, AChangedCurrentGlyphShowsBothMarksEachInItsOwnForm) {
    openDemoLike(1, 12);
    ui().HScroll1->setValue(33);  // slot 34, "A"
    const GlyphRecord before = model().glyph(1, 34);
    ASSERT_GT(before.width(), 3);
    const QRgb orange = BlockMarks::kChangedColour, blue = BlockMarks::kCurrentColour;

    // Unchanged and current: two solid blue rings, no orange.
    QImage shot = grabSurface();
    std::vector<QRgb> ring1 = topOfRing(shot, before, 1), ring2 = topOfRing(shot, before, 2);
    EXPECT_EQ(count(ring1, blue), int(ring1.size()));
    EXPECT_EQ(count(ring2, blue), int(ring2.size()));

    ui().Command7->click();  // Copy Glyph: "A" now differs from the file
    ASSERT_EQ(window().history().count(), 1);
    const GlyphRecord a = model().glyph(1, 34);
    ASSERT_GT(a.width(), 3);
    shot = grabSurface();
    ring1 = topOfRing(shot, a, 1);
    ring2 = topOfRing(shot, a, 2);
    // The changed mark stays while the glyph is on screen...
    EXPECT_EQ(shot.pixel(ui().Image1->pos() + QPoint(a.left() - 1, a.top() - 1)), orange);
    EXPECT_GT(count(ring1, orange), 0);
    EXPECT_EQ(count(ring1, blue), 0);
    // ...dashed: a gap in it every few pixels.
    EXPECT_LT(count(ring1, orange), int(ring1.size()));
    // And the current mark around it, solid.
    EXPECT_EQ(count(ring2, blue), int(ring2.size()));

    // Another glyph current: "A" keeps its dashed orange ring alone.
    ui().HScroll1->setValue(29);
    shot = grabSurface();
    ring1 = topOfRing(shot, a, 1);
    ring2 = topOfRing(shot, a, 2);
    EXPECT_GT(count(ring1, orange), 0);
    EXPECT_LT(count(ring1, orange), int(ring1.size()));
    EXPECT_EQ(count(ring2, blue), 0);
}

}  // namespace
}  // namespace gw::testsupport
