#include <QImage>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "exchange/PreviewLine.h"

namespace gw {
namespace {

QRgb grey(int g) { return qRgb(g, g, g); }

uint8_t pattern(int block, int row, int col) { return uint8_t((row * 13 + col * 5 + block * 31) % 230 + 20); }

// A record with the given block number (0-based) and box.
GlyphRecord record(int blockNumber, int left, int top, int width, int height) {
    GlyphRecord::Image image{};
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(0xA0 + i);  // filler the preview never reads
    image[10] = uint8_t(blockNumber);
    GlyphRecord r(image);
    r.setPlacement(left, top, width, height);
    return r;
}

// In the built-in map.
int slotOf(char c) { return PreviewLine::slotOf(char32_t(c), RenderMap()); }

// Typeface 2 of a font with 2 blocks of distinct pixels: 'A' (5 x 7 in block
// 1), 'b' (3 x 9 in block 2), the tallest drawable glyph.
class PreviewLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.setTypeface(2, TypefaceInfo{"Two", "", 2});
        for (int b = 1; b <= 3; ++b)
            for (int row = 0; row <= kBlockSide; ++row)
                for (int col = 0; col <= kBlockSide; ++col) model.setPixel(2, b, row, col, pattern(b, row, col));
        model.setGlyph(2, slotOf('A'), record(0, 10, 20, 5, 7));
        model.setGlyph(2, slotOf('b'), record(1, 100, 3, 3, 9));
    }
    // Checks that the glyph's box shows at (x, top margin) pixel for pixel.
    void expectGlyphAt(const QImage& image, int x, int block, int left, int top, int width, int height, int scale) {
        for (int j = 0; j < height * scale; ++j)
            for (int i = 0; i < width * scale; ++i)
                ASSERT_EQ(image.pixel(x + i, PreviewLine::kMargin + j),
                          grey(pattern(block, top + 1 + j / scale, left + 1 + i / scale)))
                    << "scale " << scale << " at " << i << "," << j;
    }

    FontModel model;
};

TEST_F(PreviewLineTest, SlotsFollowTheCharacterMap) {
    EXPECT_EQ(slotOf('0'), 17);  // slider value 16
    EXPECT_EQ(slotOf('A'), 34);  // slider value 33
    EXPECT_EQ(slotOf('\''), 65);
    EXPECT_EQ(slotOf('}'), 94);
    for (QChar c : {QChar(' '), QChar('~'), QChar('`'), QChar(','), QChar(0xe9), QChar(0)})
        EXPECT_EQ(PreviewLine::slotOf(c.unicode(), RenderMap()), 0) << c.unicode();
}

TEST_F(PreviewLineTest, GlyphsSitTopAlignedAndThePenAdvancesByTheirWidths) {
    for (int scale : {1, 2}) {
        QImage image(300, 60, QImage::Format_RGB32);
        const auto placed = PreviewLine::render(image, model, 2, QStringLiteral("AbA"), scale);
        ASSERT_EQ(placed.size(), 3u);
        const int x0 = PreviewLine::kMargin;
        EXPECT_EQ(placed[1].x, x0 + 5 * scale);
        EXPECT_EQ(placed[2].x, x0 + 8 * scale);
        expectGlyphAt(image, x0, 1, 10, 20, 5, 7, scale);
        expectGlyphAt(image, x0 + 5 * scale, 2, 100, 3, 3, 9, scale);
        expectGlyphAt(image, x0 + 8 * scale, 1, 10, 20, 5, 7, scale);
        // Below the shorter "A" and after the last glyph: the black background.
        EXPECT_EQ(image.pixel(x0, PreviewLine::kMargin + 7 * scale), grey(0));
        EXPECT_EQ(image.pixel(x0 + 13 * scale, PreviewLine::kMargin), grey(0));
    }
}

TEST_F(PreviewLineTest, MissingGlyphsAreOutlinedBoxesOfTheCellHeightAndASpaceIsAGap) {
    // Records that cannot be drawn, each on its own character.
    struct Case {
        char c;
        GlyphRecord r;
        const char* why;
    };
    const Case cases[] = {
        {'B', record(0, 120, 0, 9, 5), "past the right edge"},
        {'C', record(0, 0, 125, 4, 4), "past the bottom edge"},
        {'D', record(0, -1, 0, 4, 4), "negative left"},
        {'E', record(0, 0, -1, 4, 4), "negative top"},
        {'F', record(0, 0, 0, 0, 4), "no width"},
        {'G', record(0, 0, 0, 4, 0), "no height"},
        {'H', record(2, 0, 0, 4, 4), "a block the typeface does not have"},
        {'I', record(255, 0, 0, 4, 4), "a block beyond the tables"},
    };
    for (const Case& c : cases) {
        model.setGlyph(2, slotOf(c.c), c.r);
        EXPECT_FALSE(PreviewLine::drawable(model, 2, slotOf(c.c))) << c.why;
    }
    EXPECT_TRUE(PreviewLine::drawable(model, 2, slotOf('A')));
    EXPECT_FALSE(PreviewLine::drawable(model, 16, slotOf('A')));  // no pixels for typeface 16
    EXPECT_EQ(PreviewLine::cellHeight(model, 2), 9);             // the tallest drawable: 'b'
    EXPECT_EQ(PreviewLine::cellHeight(model, 3), PreviewLine::kDefaultCellHeight);

    const QRgb red = qRgb(255, 0, 0);
    for (int scale : {1, 2}) {
        QImage image(600, 60, QImage::Format_RGB32);
        const auto placed = PreviewLine::render(image, model, 2, QStringLiteral("BCDEFGHI~ A"), scale);
        ASSERT_EQ(placed.size(), 11u);
        // Box: half the cell height wide (4), the cell height (9) high; the
        // pen moves one pixel more.
        for (int k = 0; k < 9; ++k) {
            const int x = placed[size_t(k)].x, y = PreviewLine::kMargin;
            EXPECT_EQ(placed[size_t(k)].kind, PreviewLine::Placed::Missing) << k;
            EXPECT_EQ(x, PreviewLine::kMargin + k * 5 * scale) << k;
            EXPECT_EQ(image.pixel(x, y), red);
            EXPECT_EQ(image.pixel(x + 4 * scale - 1, y + 9 * scale - 1), red);
            EXPECT_EQ(image.pixel(x + 2 * scale, y + 9 * scale - 1), red);
            EXPECT_EQ(image.pixel(x + 2 * scale, y + 4 * scale), grey(0));  // hollow
            EXPECT_EQ(image.pixel(x + 4 * scale, y), grey(0));              // the gap after it
            EXPECT_EQ(image.pixel(x, y + 9 * scale), grey(0));              // no taller than the cell
        }
        // The space advances a third of the cell height (3) and draws nothing.
        EXPECT_EQ(placed[9].kind, PreviewLine::Placed::Space);
        EXPECT_EQ(placed[10].x, placed[9].x + 3 * scale);
        expectGlyphAt(image, placed[10].x, 1, 10, 20, 5, 7, scale);
    }
}

TEST_F(PreviewLineTest, ALineLongerThanTheImageIsClipped) {
    model.setGlyph(2, slotOf('W'), record(0, 0, 0, 128, 128));  // a whole block
    QImage image(200, 50, QImage::Format_RGB32);
    const auto placed = PreviewLine::render(image, model, 2, QString(60, QChar('W')), 2);
    EXPECT_EQ(placed.size(), 1u);  // the first glyph already fills the width
    EXPECT_EQ(image.pixel(199, 49), grey(pattern(1, 1 + (49 - PreviewLine::kMargin) / 2, 1 + (199 - 4) / 2)));
}

}  // namespace
}  // namespace gw
