/*
 * Tests FontModel's bounded tables: typeface info, glyph records, block data positions, pixel
 * blocks addressed by rows and columns 0 to 128, margins and capture cells. It also tests the byte
 * fields of GlyphRecord. Most tests write a marker and read it back. Writes outside a table's
 * bounds must be dropped and read back as zero or unset, whatever the index, including INT_MIN and
 * INT_MAX. Pixel storage is checked through the support helpers allocatedPixelBlocks and
 * hasBlockStorage, so the tests can show that blocks are created only when a non-zero pixel lands
 * in range.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "support/ModelEdits.h"

namespace gw {
namespace {

using namespace testsupport;

// Each byte holds 0x80 plus its index, so a setter that writes outside its own four bytes changes
// a value the tests compare against a fresh copy.
GlyphRecord::Image distinctImage() {
    GlyphRecord::Image image;
    for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(0x80 + i);
    return image;
}

// The probes include indexes inside the bounds (typeface 80 slot 300, block 200, pixel 128) and
// outside them. A new model must read zero or unset for all of them and hold no pixel blocks.
TEST(FontModel, StartsWithEveryCellZeroOrUnset) {
    FontModel model;
    for (int t : {0, 1, 15, 80, 200}) {
        EXPECT_EQ(model.typeface(t).name, "") << t;
        EXPECT_EQ(model.typeface(t).details, "") << t;
        EXPECT_EQ(model.typeface(t).blockCount, 0) << t;
    }
    for (int t : {0, 1, 80})
        for (int slot : {0, 1, 190, 191, 300}) {
            const GlyphRecord g = model.glyph(t, slot);
            EXPECT_EQ(g, GlyphRecord()) << t << "/" << slot;
            EXPECT_EQ(g.width(), 0);
            EXPECT_EQ(g.blockNumber(), 0);
        }
    for (int t : {0, 1, 80})
        for (int b : {0, 1, 200}) EXPECT_EQ(model.blockDataPosition(t, b), 0);
    for (int t : {0, 15})
        for (int b : {0, 200})
            for (int rc : {0, 1, 128}) EXPECT_EQ(model.pixel(t, b, rc, rc), 0);
    for (int v : {0, 200}) EXPECT_FALSE(model.margin(80, v).has_value());
    for (int xy : {0, 100, 200}) EXPECT_EQ(model.capture(xy, xy), 0);
    EXPECT_EQ(allocatedPixelBlocks(model), 0u);
}

// One cell of each table, written with a marker and read back. In range the
// marker comes back; out of range the read gives 0 / unset and nothing is
// allocated, whatever the index.
struct CellCase {
    std::string what;
    bool inRange;
    std::function<void(FontModel&)> write;
    std::function<int64_t(const FontModel&)> read;  // -1 for an unset margin
};

// The in-range and out-of-range pairs fix each table's bounds. Typeface info runs from 0 to 200.
// Glyph records allow typefaces up to 80 and slots up to 300. Block positions allow typefaces up
// to 80 and blocks up to 200. Pixels allow typefaces up to 15, blocks up to 200, and rows and
// columns from 0 to 128. Margins allow typefaces up to 80 and values up to 200. Capture cells run
// from 0 to 200 on both axes.
std::vector<CellCase> cellCases() {
    auto info = [](int t, bool in) {
        return CellCase{"typeface info " + std::to_string(t), in,
                        [t](FontModel& m) { m.setTypeface(t, TypefaceInfo{"n", "d", 7}); },
                        [t](const FontModel& m) { return int64_t(m.typeface(t).blockCount); }};
    };
    auto width = [](int t, int slot, bool in) {
        return CellCase{"glyph width " + std::to_string(t) + "/" + std::to_string(slot), in,
                        [t, slot](FontModel& m) { setGlyphWidth(m, t, slot, 7); },
                        [t, slot](const FontModel& m) { return int64_t(m.glyph(t, slot).width()); }};
    };
    auto position = [](int t, int b, bool in) {
        return CellCase{"block position " + std::to_string(t) + "/" + std::to_string(b), in,
                        [t, b](FontModel& m) { m.setBlockDataPosition(t, b, 7); },
                        [t, b](const FontModel& m) { return m.blockDataPosition(t, b); }};
    };
    auto pixel = [](int t, int b, int row, int col, bool in) {
        return CellCase{"pixel " + std::to_string(t) + "/" + std::to_string(b) + "/" + std::to_string(row) + "/" +
                            std::to_string(col),
                        in, [=](FontModel& m) { m.setPixel(t, b, row, col, 7); },
                        [=](const FontModel& m) { return int64_t(m.pixel(t, b, row, col)); }};
    };
    auto margin = [](int t, int v, bool in) {
        return CellCase{"margin " + std::to_string(t) + "/" + std::to_string(v), in,
                        [t, v](FontModel& m) { m.setMargin(t, v, 7); },
                        [t, v](const FontModel& m) { return int64_t(m.margin(t, v).value_or(-1)); }};
    };
    auto capture = [](int x, int y, bool in) {
        return CellCase{"capture " + std::to_string(x) + "/" + std::to_string(y), in,
                        [x, y](FontModel& m) { m.setCapture(x, y, 7); },
                        [x, y](const FontModel& m) { return int64_t(m.capture(x, y)); }};
    };
    return {
        info(0, true), info(200, true), info(-1, false), info(201, false), info(INT_MIN, false),
        width(80, 300, true), width(1, 191, true), width(81, 1, false), width(1, 301, false), width(-1, 5, false),
        width(1, INT_MAX, false),
        position(80, 200, true), position(81, 1, false), position(1, 201, false), position(1, -1, false),
        pixel(15, 200, 128, 128, true), pixel(1, 1, 0, 0, true), pixel(16, 1, 1, 1, false),
        pixel(1, 201, 1, 1, false), pixel(1, 1, 129, 1, false), pixel(1, 1, 1, 129, false),
        pixel(1, 1, -1, 1, false), pixel(-1, 1, 1, 1, false), pixel(INT_MAX, INT_MAX, 1, 1, false),
        margin(80, 200, true), margin(0, 0, true), margin(81, 1, false), margin(1, 201, false),
        margin(1, -1, false),
        capture(200, 200, true), capture(0, 0, true), capture(201, 0, false), capture(0, 201, false),
        capture(-1, 0, false),
    };
}

TEST(FontModel, CellsInsideTheBoundsKeepWhatIsWrittenAndOthersReadZero) {
    for (const CellCase& c : cellCases()) {
        FontModel model;
        c.write(model);
        if (c.inRange) {
            EXPECT_EQ(c.read(model), 7) << c.what;
        } else {
            // An unset margin reads -1 through value_or, so only cases whose name starts with
            // "margin" expect -1 (rfind at position 0 is a prefix test). Every other table expects
            // 0.
            EXPECT_EQ(c.read(model), c.what.rfind("margin", 0) == 0 ? -1 : 0) << c.what;
            // Even writes to tables other than pixels are checked to leave no pixel block
            // allocated.
            EXPECT_EQ(allocatedPixelBlocks(model), 0u) << c.what;
        }
    }
}

// The width occupies bytes 22 to 25, little-endian. For example, -1 sets all four to 0xFF, and
// INT32_MIN sets them to 00 00 00 80. The neighbouring slots 49 and 51 must stay default records.
TEST(FontModel, ChangingAWidthTouchesOnlyItsFourBytes) {
    for (int32_t newWidth : {0, 9, -1, INT32_MAX, INT32_MIN}) {
        FontModel model;
        model.setGlyph(3, 50, GlyphRecord(distinctImage()));
        setGlyphWidth(model, 3, 50, newWidth);
        const GlyphRecord::Image after = model.glyph(3, 50).image();
        const GlyphRecord::Image before = distinctImage();
        for (size_t i = 0; i < after.size(); ++i) {
            if (i >= 22 && i < 26)
                EXPECT_EQ(after[i], uint8_t(uint32_t(newWidth) >> (8 * (i - 22)))) << i;
            else
                EXPECT_EQ(after[i], before[i]) << "byte " << i << " for width " << newWidth;
        }
        EXPECT_EQ(model.glyph(3, 50).width(), newWidth);
        EXPECT_EQ(model.glyph(3, 49), GlyphRecord());
        EXPECT_EQ(model.glyph(3, 51), GlyphRecord());
    }
}

// The offsets are left 14, top 18, width 22 and height 26. setPlacement takes all four values, so
// each case passes the current values for the other three, and their bytes must come out
// unchanged.
TEST(GlyphRecord, EachMetricSetterTouchesOnlyItsFourBytes) {
    // setWidth (a copied glyph's new width) and setPlacement (an imported or
    // edited box), one field changed at a time.
    using Set = std::function<void(GlyphRecord&, int32_t)>;
    struct Case {
        const char* field;
        size_t offset;
        Set set;
        int32_t (GlyphRecord::*get)() const;
    };
    const Case cases[] = {
        {"left", 14, [](GlyphRecord& g, int32_t v) { g.setPlacement(v, g.top(), g.width(), g.height()); },
         &GlyphRecord::left},
        {"top", 18, [](GlyphRecord& g, int32_t v) { g.setPlacement(g.left(), v, g.width(), g.height()); },
         &GlyphRecord::top},
        {"width", 22, [](GlyphRecord& g, int32_t v) { g.setWidth(v); }, &GlyphRecord::width},
        {"width, placed", 22, [](GlyphRecord& g, int32_t v) { g.setPlacement(g.left(), g.top(), v, g.height()); },
         &GlyphRecord::width},
        {"height", 26, [](GlyphRecord& g, int32_t v) { g.setPlacement(g.left(), g.top(), g.width(), v); },
         &GlyphRecord::height}};
    for (const Case& c : cases)
        for (int32_t value : {0, 127, -1, INT32_MIN}) {
            GlyphRecord g(distinctImage());
            c.set(g, value);
            EXPECT_EQ((g.*c.get)(), value) << c.field;
            const GlyphRecord::Image before = distinctImage();
            for (size_t i = 0; i < before.size(); ++i) {
                if (i >= c.offset && i < c.offset + 4) continue;
                EXPECT_EQ(g.image()[i], before[i]) << c.field << " byte " << i;
            }
        }
}

// Byte 8 holds the character code and byte 10 the block number. From byte 14 come four signed
// little-endian 32-bit fields. For example, 70000 is 0x00011170 and is stored as 70 11 01 00.
TEST(FontModel, GlyphFieldsReadTheirBytes) {
    GlyphRecord::Image image{};
    image[8] = 'A';
    image[10] = 4;
    const int32_t fields[] = {-3, 70000, 12, -2};  // left, top, width, height
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < 4; ++i) image[size_t(14 + 4 * f + i)] = uint8_t(uint32_t(fields[f]) >> (8 * i));
    const GlyphRecord g(image);
    EXPECT_EQ(g.characterCode(), 'A');
    EXPECT_EQ(g.blockNumber(), 4);
    EXPECT_EQ(g.left(), -3);
    EXPECT_EQ(g.top(), 70000);
    EXPECT_EQ(g.width(), 12);
    EXPECT_EQ(g.height(), -2);
}

TEST(FontModel, BlockPixelsGoToRowsAndColumnsOneTo128) {
    std::vector<uint8_t> in(kBlockBytes);
    // Adding i/128 makes each row's pattern differ from the row above, so a row written one row
    // off would not match.
    for (size_t i = 0; i < in.size(); ++i) in[i] = uint8_t(i * 7 + i / 128);
    FontModel model;
    setBlockPixels(model, 15, 200, in.data());
    EXPECT_EQ(model.pixel(15, 200, 1, 1), in[0]);
    EXPECT_EQ(model.pixel(15, 200, 1, 128), in[127]);
    // The kBlockBytes input bytes fill rows and columns 1 to 128 row by row, so in[128] is row 2,
    // column 1.
    EXPECT_EQ(model.pixel(15, 200, 2, 1), in[128]);
    EXPECT_EQ(model.pixel(15, 200, 128, 128), in[kBlockBytes - 1]);
    EXPECT_EQ(model.pixel(15, 200, 0, 5), 0);  // row 0 and column 0 are never used
    EXPECT_EQ(model.pixel(15, 200, 5, 0), 0);
    std::vector<uint8_t> out(kBlockBytes, 0xEE);
    model.blockPixels(15, 200, out.data());
    EXPECT_EQ(out, in);

    // A block never written, or outside the store, reads as zeros.
    model.blockPixels(15, 199, out.data());
    EXPECT_EQ(out, std::vector<uint8_t>(kBlockBytes, 0));
    model.blockPixels(16, 1, out.data());
    EXPECT_EQ(out, std::vector<uint8_t>(kBlockBytes, 0));
}

TEST(FontModel, PixelRunsCrossRowsAndStopAtTheBlockEnd) {
    struct Case {
        int first;
        int count;
        int written;  // pixels that land
    };
    // The run starts at a row-major byte index within the block. {127, 129} starts at row 1's last
    // column and covers all 128 pixels of row 2. {kBlockBytes - 3, 10} has room for 3 pixels only.
    // A negative start, a start at the end or a count of 0 writes nothing.
    const Case cases[] = {{0, 1, 1}, {120, 20, 20}, {127, 129, 129}, {kBlockBytes - 3, 10, 3}, {kBlockBytes, 5, 0},
                          {-1, 5, 0}, {5, 0, 0}};
    std::vector<uint8_t> src(300);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(1 + i % 250);
    for (const Case& c : cases) {
        FontModel model;
        model.setBlockPixelRun(2, 3, c.first, c.count, src.data());
        int landed = 0;
        for (int i = 0; i < kBlockBytes; ++i) {
            // Turns byte index i back into row i/128 + 1 and column i%128 + 1, the layout
            // setBlockPixelRun writes in.
            const uint8_t v = model.pixel(2, 3, i / 128 + 1, i % 128 + 1);
            const bool inRun = i >= c.first && i < c.first + c.written;
            EXPECT_EQ(v, inRun ? src[size_t(i - c.first)] : 0) << "pixel " << i << " of run " << c.first;
            landed += inRun;
        }
        EXPECT_EQ(landed, c.written);
    }
}

// A zero written to a block with no storage is dropped without allocating. Once a non-zero pixel
// has created the block, writing zero back keeps it, so the count stays 1.
TEST(FontModel, WritingBlackToAnUnwrittenBlockAllocatesNothing) {
    FontModel model;
    model.setPixel(1, 1, 5, 5, 0);
    EXPECT_FALSE(hasBlockStorage(model, 1, 1));
    model.setPixel(1, 1, 5, 5, 9);
    EXPECT_TRUE(hasBlockStorage(model, 1, 1));
    model.setPixel(1, 1, 5, 5, 0);
    EXPECT_EQ(model.pixel(1, 1, 5, 5), 0);
    EXPECT_EQ(allocatedPixelBlocks(model), 1u);
}

TEST(FontModel, PixelRowsStayInsideColumnsZeroTo128AndBlackAllocatesNothing) {
    struct Case {
        int row, col, count;
        int firstLanded, lastLanded;  // columns; first > last: none
    };
    // The row is clipped to columns 0 to 128. {5, -3, 10} covers columns -3 to 6, so only 0 to 6
    // land, taking source elements 3 to 9. A row outside 0 to 128, a start past 128 or a count of
    // 0 lands nothing, written as first > last.
    const Case cases[] = {{5, 0, 129, 0, 128},  {5, -3, 10, 0, 6},     {0, 120, 20, 120, 128},
                          {128, 128, 1, 128, 128}, {129, 0, 10, 1, 0}, {-1, 0, 10, 1, 0},
                          {5, 129, 3, 1, 0},    {5, 10, 0, 1, 0}};
    std::vector<uint8_t> src(300);
    for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(1 + i % 250);
    for (const Case& c : cases) {
        FontModel model;
        model.setPixelRow(2, 3, c.row, c.col, c.count, src.data());
        for (int r = 0; r <= kBlockSide; ++r)
            for (int k = 0; k <= kBlockSide; ++k) {
                // The source index is k - c.col, so element 0 always belongs to column c.col, even
                // where clipping drops the leading elements.
                const bool landed = r == c.row && k >= c.firstLanded && k <= c.lastLanded;
                ASSERT_EQ(model.pixel(2, 3, r, k), landed ? src[size_t(k - c.col)] : 0)
                    << "row " << r << ", column " << k << " of the row " << c.row << " from " << c.col;
            }
    }
    FontModel model;
    const std::vector<uint8_t> black(129, 0);
    // A full row of zeros on a block with no storage allocates nothing, like a single black pixel.
    model.setPixelRow(1, 1, 5, 0, 129, black.data());
    EXPECT_FALSE(hasBlockStorage(model, 1, 1));
    model.setPixelRow(16, 1, 5, 0, 10, src.data());  // no such typeface
    model.setPixelRow(1, 201, 5, 0, 10, src.data());  // no such block
    EXPECT_EQ(allocatedPixelBlocks(model), 0u);
}

// Setting margin 0 must read back as a present 0, while the neighbouring value 21 and typeface 5
// stay unset.
TEST(FontModel, MarginsDistinguishUnsetFromZero) {
    FontModel model;
    model.setMargin(4, 20, 0);
    EXPECT_EQ(model.margin(4, 20), 0);
    EXPECT_FALSE(model.margin(4, 21).has_value());
    EXPECT_FALSE(model.margin(5, 20).has_value());
}

}  // namespace
}  // namespace gw
