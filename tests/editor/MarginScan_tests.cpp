#include <QComboBox>
#include <QScrollBar>

#include <array>
#include <memory>

#include "gui/GuiFixture.h"

namespace gw::testsupport {
namespace {

// Three typefaces of three blocks each. Glyph slot s of typeface t lies in
// block (s + t) mod 3, in the next free 10 x 12 cell of that block, and its
// ink leaves (3s + t) mod 7 empty columns at its right; every 17th slot is
// blank. The same cell of the other blocks holds other glyphs with other
// margins, so a scan that looks in the wrong block or typeface measures
// something else.
struct ScanFont {
    static constexpr int kTypefaces = 3, kBlocks = 3;

    static int margin(int t, int slot) { return (3 * slot + t) % 7; }
    static bool blank(int slot) { return slot % 17 == 0; }

    static RcfPlan plan() {
        RcfPlan plan;
        plan.charSet = std::string(100, 'x');
        for (int t = 1; t <= kTypefaces; ++t) {
            auto records = std::make_shared<std::array<GlyphFields, 191>>();
            // owner[block][row][col]: the slot whose cell holds the pixel.
            auto owner = std::make_shared<std::array<std::array<std::array<int, 129>, 129>, kBlocks>>();
            std::array<int, kBlocks> used{};
            for (int slot = 1; slot <= 190; ++slot) {
                const int block = (slot + t) % kBlocks;
                const int n = used[size_t(block)]++;
                GlyphFields g{uint8_t(slot + 31), uint8_t(block), (n % 10) * 12, (n / 10) * 18, 10, 12};
                (*records)[size_t(slot)] = g;
                for (int row = g.top + 1; row <= g.top + g.height; ++row)
                    for (int col = g.left + 1; col <= g.left + g.width; ++col)
                        (*owner)[size_t(block)][size_t(row)][size_t(col)] = slot;
            }
            TypefacePlan tf = typeface("Face" + std::to_string(t), "", kBlocks);
            tf.glyphs = [records](int slot) { return (*records)[size_t(slot)]; };
            tf.pixels = [records, owner, t](int block, int row, int col) -> uint8_t {
                const int slot = (*owner)[size_t(block - 1)][size_t(row)][size_t(col)];
                if (slot == 0 || blank(slot)) return 0;
                const GlyphFields& g = (*records)[size_t(slot)];
                const int lastInked = g.left + g.width - margin(t, slot);  // 1-based column
                return col <= lastInked ? uint8_t(1 + (row * 7 + col) % 200) : 0;
            };
            plan.typefaces.push_back(tf);
        }
        return plan;
    }
};

class MarginScan : public GuiFixture {};

TEST_F(MarginScan, MeasuresEveryTypefaceInEachGlyphsOwnBlock) {
    open(writeFont(ScanFont::plan()));
    ASSERT_TRUE(prompter_.messages.isEmpty()) << prompter_.messages.join("|").toStdString();
    int outsideBlock1 = 0;
    for (int t = 1; t <= ScanFont::kTypefaces; ++t)
        for (int v = 16; v <= 90; ++v) {
            const int slot = v + 1;
            outsideBlock1 += model().glyph(t, slot).blockNumber() != 0;
            if (ScanFont::blank(slot))
                EXPECT_FALSE(model().margin(t, v).has_value()) << "typeface " << t << ", slider " << v;
            else
                EXPECT_EQ(model().margin(t, v), ScanFont::margin(t, slot)) << "typeface " << t << ", slider " << v;
        }
    ASSERT_GT(outsideBlock1, 100);
    const QStringList sections = infoLines().filter("Section:");
    EXPECT_EQ(sections, (QStringList{"Section:1", "Section:2", "Section:3"}));
    // The scan leaves the last typeface and the last glyph on screen.
    EXPECT_EQ(ui().Combo1->currentIndex(), 2);
    EXPECT_EQ(ui().HScroll1->value(), 90);
}

}  // namespace
}  // namespace gw::testsupport
