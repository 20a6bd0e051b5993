#include <gtest/gtest.h>

#include <vector>

#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {
namespace {

// Every pixel of blocks 1..2 of typefaces 1..2 (rows and columns 0..128) and
// every record of slots 0..190: what an undo must give back exactly.
std::vector<uint8_t> snapshot(const FontModel& m) {
    std::vector<uint8_t> bytes;
    for (int t = 1; t <= 2; ++t) {
        for (int b = 1; b <= 2; ++b)
            for (int r = 0; r <= kBlockSide; ++r)
                for (int c = 0; c <= kBlockSide; ++c) bytes.push_back(m.pixel(t, b, r, c));
        for (int s = 0; s <= 190; ++s)
            for (uint8_t byte : m.glyph(t, s).image()) bytes.push_back(byte);
    }
    return bytes;
}

// Plans writing `grey` over a rectangle, as the edits plan their bytes.
void planFill(FontEdit& edit, const FontModel& m, int t, int b, int row, int col, int rows, int cols, uint8_t grey) {
    edit.writePixels(m, t, b, row, col, rows, cols, std::vector<uint8_t>(size_t(rows) * size_t(cols), grey));
}

class FontEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int t = 1; t <= 2; ++t)
            for (int b = 1; b <= 2; ++b)
                for (int r = 0; r <= kBlockSide; ++r)
                    for (int c = 0; c <= kBlockSide; ++c) model.setPixel(t, b, r, c, uint8_t(r * 7 + c * 3 + t + b));
        GlyphRecord::Image image{};
        for (size_t i = 0; i < image.size(); ++i) image[i] = uint8_t(i * 5 + 1);
        model.setGlyph(1, 50, GlyphRecord(image));
    }
    FontModel model;
};

TEST_F(FontEditTest, UndoAndRedoGiveBackExactlyTheFontOfEachSideEvenWhereStepsOverlap) {
    const auto original = snapshot(model);
    FontEdit edit;
    // First write: a 4 x 4 box, and the width of slot 50.
    planFill(edit, model, 1, 1, 10, 10, 4, 4, 9);
    GlyphRecord record = edit.glyph(model, 1, 50);
    record.setWidth(77);
    edit.writeGlyph(model, 1, 50, record);
    // Second write overlaps the first and puts one overlapped pixel back to
    // what it was before the first: undo must still restore the first's
    // "before" there, redo the second's "after".
    planFill(edit, model, 1, 1, 12, 12, 4, 4, 200);
    edit.writePixels(model, 1, 1, 13, 13, 1, 1, {uint8_t(13 * 7 + 13 * 3 + 2)});  // its value before both writes
    record.setWidth(78);
    edit.writeGlyph(model, 1, 50, record);
    // A pixel patch in another typeface and block.
    planFill(edit, model, 2, 2, 0, 0, 2, 2, 1);
    EXPECT_EQ(snapshot(model), original) << "planning writes nothing";

    edit.redo(model);
    const auto edited = snapshot(model);
    EXPECT_EQ(model.pixel(1, 1, 10, 10), 9);
    EXPECT_EQ(model.pixel(1, 1, 12, 12), 200);
    EXPECT_EQ(model.pixel(1, 1, 13, 13), uint8_t(13 * 7 + 13 * 3 + 2));
    EXPECT_EQ(model.glyph(1, 50).width(), 78);
    for (int round = 0; round < 2; ++round) {
        edit.undo(model);
        EXPECT_EQ(snapshot(model), original) << "round " << round;
        edit.redo(model);
        EXPECT_EQ(snapshot(model), edited) << "round " << round;
    }
    EXPECT_EQ(edit.pixelTypefaces().to_ulong(), 0b110u);
    EXPECT_EQ(edit.recordTypefaces().to_ulong(), 0b10u);
}

TEST_F(FontEditTest, KeepsOnlyTheChangedBoxAndNothingForAnUnchangedWrite) {
    FontEdit edit;
    // A 40 x 40 cell of which only a 3 x 2 box changes.
    std::vector<uint8_t> cell;
    for (int r = 20; r < 60; ++r)
        for (int c = 20; c < 60; ++c) cell.push_back(r >= 30 && r < 33 && c >= 25 && c < 27 ? 0 : model.pixel(1, 1, r, c));
    edit.writePixels(model, 1, 1, 20, 20, 40, 40, cell);
    ASSERT_EQ(edit.pixelPatches().size(), 1u);
    const FontEdit::PixelPatch& p = edit.pixelPatches()[0];
    EXPECT_EQ(std::vector<int>({p.row, p.col, p.rows, p.cols}), std::vector<int>({30, 25, 3, 2}));
    EXPECT_EQ(p.before.size(), 6u);
    EXPECT_LT(edit.memorySize(), 1000u);

    FontEdit nothing;
    std::vector<uint8_t> same;
    for (int r = 5; r < 15; ++r)
        for (int c = 5; c < 15; ++c) same.push_back(model.pixel(1, 2, r, c));
    nothing.writePixels(model, 1, 2, 5, 5, 10, 10, same);
    nothing.writeGlyph(model, 1, 50, model.glyph(1, 50));  // the same record again
    EXPECT_TRUE(nothing.changesNothing());
}

TEST_F(FontEditTest, ARectangleReachingOutsideTheTableIsClippedToIt) {
    const auto original = snapshot(model);
    FontEdit edit;
    planFill(edit, model, 1, 2, -5, 120, 300, 300, 3);
    ASSERT_EQ(edit.pixelPatches().size(), 1u);
    const FontEdit::PixelPatch& p = edit.pixelPatches()[0];
    EXPECT_EQ(std::vector<int>({p.row, p.col, p.rows, p.cols}), std::vector<int>({0, 120, 129, 9}));
    edit.redo(model);
    EXPECT_EQ(model.pixel(1, 2, 128, 128), 3);
    edit.undo(model);
    EXPECT_EQ(snapshot(model), original);

    FontEdit outside;  // wholly outside, or an impossible typeface or block: nothing kept
    planFill(outside, model, 1, 1, 200, 200, 5, 5, 3);
    planFill(outside, model, 16, 1, 1, 1, 5, 5, 3);
    planFill(outside, model, 1, 201, 1, 1, 5, 5, 3);
    outside.writeGlyph(model, 81, 1, GlyphRecord());
    EXPECT_TRUE(outside.changesNothing());
}

TEST_F(FontEditTest, APlanKeepsTheBoxFromTheFirstChangeToTheLastWhereverTheyLie) {
    // Changed pixels (row, column) inside a planned write of rows 0..128 and
    // columns 0..128 (the rectangle asked for reaches past both ends); the
    // patch kept is the smallest box around them, and redo and undo give back
    // each side exactly.
    struct Case {
        std::vector<std::pair<int, int>> changed;
        std::vector<int> box;  // row, col, rows, cols
    };
    const Case cases[] = {
        {{{5, 7}}, {5, 7, 1, 1}},
        {{{3, 100}, {60, 2}}, {3, 2, 58, 99}},        // the rightmost change above the leftmost
        {{{0, 0}, {128, 128}}, {0, 0, 129, 129}},     // both corners
        {{{40, 128}, {40, 0}, {41, 64}}, {40, 0, 2, 129}},
        {{{128, 64}}, {128, 64, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto original = snapshot(model);
        std::vector<uint8_t> bytes(size_t(kBlockSide + 3) * size_t(kBlockSide + 3));
        for (int r = -1; r <= kBlockSide + 1; ++r)
            for (int k = -1; k <= kBlockSide + 1; ++k)
                bytes[size_t(r + 1) * size_t(kBlockSide + 3) + size_t(k + 1)] = model.pixel(1, 2, r, k);
        for (const auto& [r, k] : c.changed) bytes[size_t(r + 1) * size_t(kBlockSide + 3) + size_t(k + 1)] ^= 0xFF;
        FontEdit edit;
        edit.writePixels(model, 1, 2, -1, -1, kBlockSide + 3, kBlockSide + 3, bytes);
        EXPECT_EQ(snapshot(model), original) << "a plan writes nothing";
        ASSERT_EQ(edit.pixelPatches().size(), 1u);
        const FontEdit::PixelPatch& p = edit.pixelPatches()[0];
        EXPECT_EQ(std::vector<int>({p.row, p.col, p.rows, p.cols}), c.box);
        edit.redo(model);
        for (int r = 0; r <= kBlockSide; ++r)
            for (int k = 0; k <= kBlockSide; ++k)
                ASSERT_EQ(model.pixel(1, 2, r, k), bytes[size_t(r + 1) * size_t(kBlockSide + 3) + size_t(k + 1)])
                    << "row " << r << ", column " << k;
        edit.undo(model);
        EXPECT_EQ(snapshot(model), original);
    }
}

}  // namespace
}  // namespace gw
