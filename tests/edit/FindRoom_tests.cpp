#include <chrono>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "edit/FindRoom.h"
#include "support/InkedBlocks.h"
#include "model/FontModel.h"
#include "support/CrowdedTypeface.h"

namespace gw {
namespace {

using testsupport::CrowdedLayout;
using testsupport::WalkedFont;

GlyphRecord box(int block, int left, int top, int width, int height) {
    GlyphRecord r;
    r.setBlockNumber(uint8_t(block - 1));
    r.setPlacement(left, top, width, height);
    return r;
}

// A typeface of `blocks` blocks whose blocks 1..tiled are packed full with
// 16 x 16 boxes touching each other (blank: no pixel is inked), except the
// cells in `holes` (block, column, row of the 8 x 8 grid of cells). The boxes
// take slots 1, 2, ... in turn.
struct Tiled {
    using Cell = std::tuple<int, int, int>;
    Tiled(int blocks, int tiled, const std::set<Cell>& holes) {
        model.setTypeface(1, TypefaceInfo{"Tiled", "", int16_t(blocks)});
        model.setGlyph(1, kFileGlyphSlots, GlyphRecord{});  // a glyph table even with no glyph in it
        int slot = 1;
        for (int b = 1; b <= tiled; ++b)
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 8; ++col)
                    if (!holes.count({b, col, row})) model.setGlyph(1, slot++, box(b, 16 * col, 16 * row, 16, 16));
        nextFree = slot;
    }
    FontModel model;
    int nextFree = 0;
};

struct Where {
    int block, left, top;
    bool operator==(const Where& o) const { return block == o.block && left == o.left && top == o.top; }
};
std::ostream& operator<<(std::ostream& os, const Where& w) {
    return os << "block " << w.block << " (" << w.left << ", " << w.top << ")";
}

std::vector<Where> whereOf(const RoomPlan& plan) {
    std::vector<Where> at;
    for (const PlacedBox& b : plan.boxes) at.push_back({b.block, b.placement.left, b.placement.top});
    return at;
}

TEST(FindRoom, PlacesBoxesFirstFitInBlockOrderRowByRowWithAGap) {
    struct Case {
        const char* what;
        int blocks, tiled;
        std::set<Tiled::Cell> holes;
        int width, height, count;
        std::vector<Where> expected;  // empty: no room
    };
    // Block 1's cells (2, 5) and (3, 5) leave one free rectangle: columns 32 to
    // 63, rows 80 to 95; with a free pixel on each side a 30 x 14 box fits at
    // exactly one place.
    const std::set<Tiled::Cell> hole = {{1, 2, 5}, {1, 3, 5}};
    const Case cases[] = {
        {"the one free rectangle", 1, 1, hole, 30, 14, 1, {{1, 33, 81}}},
        {"a pixel wider than the rectangle and its gaps", 1, 1, hole, 31, 14, 1, {}},
        {"a pixel taller than the rectangle and its gaps", 1, 1, hole, 30, 15, 1, {}},
        {"a box placed earlier in the command keeps its gap too", 1, 1, hole, 14, 14, 2, {{1, 33, 81}, {1, 48, 81}}},
        {"no room for a third", 1, 1, hole, 14, 14, 3, {}},
        {"the third goes on to the next free space", 1, 1, {{1, 2, 5}, {1, 3, 5}, {1, 0, 7}}, 14, 14, 3,
         {{1, 33, 81}, {1, 48, 81}, {1, 0, 113}}},
        {"a higher row first, however far right", 1, 1, {{1, 6, 2}, {1, 1, 3}}, 14, 14, 1, {{1, 97, 33}}},
        {"the left one first within a row", 1, 1, {{1, 5, 3}, {1, 2, 3}}, 14, 14, 1, {{1, 33, 49}}},
        {"block 1 before block 2", 2, 2, {{2, 0, 0}, {1, 7, 7}}, 14, 14, 1, {{1, 113, 113}}},
        {"a full block, then the next one", 2, 1, {}, 20, 20, 2, {{2, 0, 0}, {2, 21, 0}}},
        {"the block's edge needs no gap", 1, 1, {{1, 0, 0}}, 15, 15, 1, {{1, 0, 0}}},
        {"but the boxes beside it do", 1, 1, {{1, 0, 0}}, 16, 15, 1, {}},
        {"every block full", 2, 2, {}, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tiled font(c.blocks, c.tiled, c.holes);
        RoomRequest request{1, {}, c.width, c.height};
        for (int i = 0; i < c.count; ++i) request.glyphSlots.push_back(181 + i);
        const RoomPlan plan = findRoom(font.model, request);
        if (c.expected.empty()) {
            EXPECT_EQ(plan.outcome, RoomPlan::Outcome::NoRoom);
            EXPECT_TRUE(plan.message.startsWith("No room")) << plan.message.toStdString();
            EXPECT_TRUE(plan.message.contains("Nothing was changed.")) << plan.message.toStdString();
            EXPECT_TRUE(plan.boxes.empty());
            EXPECT_TRUE(roomEdit(font.model, 1, plan).changesNothing());
            continue;
        }
        ASSERT_TRUE(plan.placed()) << plan.message.toStdString();
        EXPECT_EQ(whereOf(plan), c.expected);
        for (size_t i = 0; i < plan.boxes.size(); ++i) {
            EXPECT_EQ(plan.boxes[i].slot, request.glyphSlots[i]);
            EXPECT_EQ(plan.boxes[i].placement.width, c.width);
            EXPECT_EQ(plan.boxes[i].placement.height, c.height);
        }
    }
}

// Which records are in the way: every slot's box of positive size, in one of
// the typeface's blocks, clipped to it; the boxes of the slots being placed too.
TEST(FindRoom, EveryBoxOfTheTypefaceIsInTheWay) {
    {
        Tiled font(2, 1, {{1, 7, 7}});
        // Slot 10 fills cell (1, 1): placing it does not free that cell, whose
        // pixels stay; the free cell (7, 7) is taken.
        ASSERT_EQ(font.model.glyph(1, 10).left(), 16);
        EXPECT_EQ(whereOf(findRoom(font.model, {1, {10}, 14, 14})), (std::vector<Where>{{1, 113, 113}}));
        EXPECT_EQ(whereOf(findRoom(font.model, {1, {10, 11}, 14, 14})), (std::vector<Where>{{1, 113, 113}, {2, 0, 0}}));
    }
    {
        Tiled font(1, 1, {{1, 2, 5}, {1, 3, 5}});
        GlyphRecord gone = box(1, 40, 85, 0, 5);  // no width
        font.model.setGlyph(1, 170, gone);
        font.model.setGlyph(1, 171, box(1, 40, 85, 5, -5));  // a negative height
        font.model.setGlyph(1, 172, box(2, 32, 80, 32, 16));  // a block the typeface does not have
        font.model.setGlyph(1, 191, box(1, 32, 80, 32, 16));  // beyond the file's 190 slots
        EXPECT_EQ(whereOf(findRoom(font.model, {1, {181}, 30, 14})), (std::vector<Where>{{1, 33, 81}}));
        // A box that leaves the block still covers the part inside it.
        font.model.setGlyph(1, 173, box(1, 62, 94, 500, 500));
        EXPECT_EQ(findRoom(font.model, {1, {181}, 30, 14}).outcome, RoomPlan::Outcome::NoRoom);
    }
}

TEST(FindRoom, RefusesARequestItCannotMeanWithAMessage) {
    Tiled font(1, 0, {});  // no glyph at all
    const struct {
        RoomRequest request;
        const char* message;
    } cases[] = {
        {{1, {}, 5, 5}, "No slot was given to find room for."},
        {{1, {0}, 5, 5}, "Slot 0 is not one of the glyph table's slots 1 to 190."},
        {{1, {191}, 5, 5}, "Slot 191 is not one of the glyph table's slots 1 to 190."},
        {{1, {7, 8, 7}, 5, 5}, "Slot 7 is given twice."},
        {{1, {7}, 129, 5}, "A box of 129 x 5 pixels does not fit in a block of 128 x 128."},
        {{1, {7}, 5, -1}, "A box of 5 x -1 pixels does not fit in a block of 128 x 128."},
        {{1, {7}, 0, 5}, "Typeface 1 has no glyph to take the size of the box from: give a width and a height."},
        {{2, {7}, 5, 5}, "Typeface 2 has no blocks to find room in."},
        {{81, {7}, 5, 5}, "Typeface 81 has no blocks to find room in."},
    };
    for (const auto& c : cases) {
        const RoomPlan plan = findRoom(font.model, c.request);
        EXPECT_EQ(plan.outcome, RoomPlan::Outcome::Refused) << c.message;
        EXPECT_EQ(plan.message.toStdString(), c.message);
    }
    // A whole block is a box like any other.
    EXPECT_EQ(whereOf(findRoom(font.model, {1, {7}, 128, 128})), (std::vector<Where>{{1, 0, 0}}));
}

TEST(FindRoom, TheDefaultSizeIsTheWidestGlyphAndTheMostCommonHeight) {
    FontModel model;
    model.setTypeface(1, TypefaceInfo{"Sizes", "", 2});
    const auto ink = [&](const GlyphRecord& r) {
        model.setPixel(1, r.blockNumber() + 1, r.top() + 1, r.left() + 1, 9);
    };
    // Three glyphs 12 high, two 10 high; the widest is 11.
    const GlyphRecord glyphs[] = {box(1, 0, 0, 5, 12), box(1, 10, 0, 11, 10), box(1, 30, 0, 4, 12),
                                  box(2, 0, 0, 6, 12), box(2, 10, 0, 7, 10)};
    for (int i = 0; i < 5; ++i) {
        model.setGlyph(1, 20 + i, glyphs[i]);
        ink(glyphs[i]);
    }
    // Not glyphs: a placeholder box that 40 slots share counts once; blank,
    // outside the block or in a block the typeface lacks, it counts not at all.
    for (int k = 100; k < 140; ++k) model.setGlyph(1, k, box(1, 0, 0, 1, 2));
    model.setGlyph(1, 141, box(1, 50, 50, 40, 10));  // blank
    model.setGlyph(1, 142, box(1, 120, 0, 40, 10));
    model.setPixel(1, 1, 1, 121, 9);
    model.setGlyph(1, 143, box(3, 0, 0, 60, 10));
    model.setPixel(1, 3, 1, 1, 9);
    std::optional<GlyphSize> size = typicalGlyphSize(model, 1);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 11);
    EXPECT_EQ(size->height, 12);

    // As common as 12, the taller 14 wins; as common as 12, the shorter 10 does not.
    model.setGlyph(1, 30, box(2, 30, 0, 3, 14));
    ink(model.glyph(1, 30));
    model.setGlyph(1, 31, box(2, 40, 0, 3, 14));
    ink(model.glyph(1, 31));
    model.setGlyph(1, 32, box(2, 50, 0, 3, 14));
    ink(model.glyph(1, 32));
    EXPECT_EQ(typicalGlyphSize(model, 1)->height, 14);
    model.setGlyph(1, 32, box(2, 50, 0, 3, 10));
    EXPECT_EQ(typicalGlyphSize(model, 1)->height, 12);

    // A request without a size takes it; one side given keeps that side.
    const RoomPlan both = findRoom(model, {1, {150}, 0, 0});
    EXPECT_EQ(std::make_pair(both.width, both.height), std::make_pair(11, 12));
    const RoomPlan oneSide = findRoom(model, {1, {150}, 3, 0});
    EXPECT_EQ(std::make_pair(oneSide.width, oneSide.height), std::make_pair(3, 12));
}

// The three-typeface fixture: typeface 3's block 1 is full, block 2 holds one glyph.
TEST(FindRoom, OnTheCrowdedFixtureNewLettersGoToBlock2) {
    const WalkedFont font(testsupport::threeTypefacesCrowded("Room"));
    const CrowdedLayout layout;
    ASSERT_EQ(layout.lastPacked, 93);
    ASSERT_EQ(layout.inBlock2, 94);
    ASSERT_EQ(font.model.glyph(3, 148).width(), 1);
    ASSERT_EQ(font.model.glyph(3, 148).height(), 2);
    const std::optional<GlyphSize> size = typicalGlyphSize(font.model, 3);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 13);
    EXPECT_EQ(size->height, 16);

    // Slot 94 is 12 wide at the top left of block 2: the next boxes go right of it.
    const RoomPlan plan = findRoom(font.model, {3, {148, 160, 161}});
    ASSERT_TRUE(plan.placed()) << plan.message.toStdString();
    EXPECT_EQ(whereOf(plan), (std::vector<Where>{{2, 13, 0}, {2, 27, 0}, {2, 41, 0}}));
    // Block 1 still has rows 119 to 127 free below its last line (row 117), with
    // their gap: room for a box 9 high, not 10.
    EXPECT_EQ(whereOf(findRoom(font.model, {3, {148}, 13, 9})), (std::vector<Where>{{1, 0, 119}}));
    EXPECT_EQ(whereOf(findRoom(font.model, {3, {148}, 13, 10})), (std::vector<Where>{{2, 13, 0}}));
    // Ink outside every box is taken too: typeface 1's blocks hold a grey
    // pattern on every pixel, so no cell lies on blank pixels there.
    EXPECT_EQ(findRoom(font.model, {1, {148}, 4, 4}).outcome, RoomPlan::Outcome::NoRoom);
}

// Old ink left between the boxes (the remains of a glyph whose record moved,
// a stray dot) would show in the new letter's gap and bleed into it when the
// engine filters the texture: a new cell and its gap lie on zeros only.
TEST(FindRoom, InkOutsideEveryBoxKeepsANewCellAway) {
    WalkedFont font(testsupport::threeTypefacesCrowded("Room"));
    const RoomPlan clean = findRoom(font.model, {3, {148}, 13, 16});
    ASSERT_EQ(whereOf(clean), (std::vector<Where>{{2, 13, 0}}));
    font.model.setPixel(3, 2, 1 + 3, 1 + 20, 7);  // a dot at row 3, column 20 (from 0) of block 2
    // The box with its gap must end left of column 20 or start right of it.
    EXPECT_EQ(whereOf(findRoom(font.model, {3, {148}, 13, 16})), (std::vector<Where>{{2, 22, 0}}));
    // Boxes of their own sizes keep away from it as well.
    RoomRequest sized{3, {148, 160}};
    sized.sizes = {{5, 16}, {13, 16}};
    EXPECT_EQ(whereOf(findRoom(font.model, sized)), (std::vector<Where>{{2, 13, 0}, {2, 22, 0}}));
}

TEST(FindRoom, ThePlanIsOneEditOfWholeRecords) {
    WalkedFont font(testsupport::threeTypefacesCrowded("Room"));
    FontModel& model = font.model;
    const GlyphRecord was148 = model.glyph(3, 148), was160 = model.glyph(3, 160);
    const RoomPlan plan = findRoom(model, {3, {148, 160}});
    ASSERT_TRUE(plan.placed());
    const FontEdit edit = roomEdit(model, 3, plan);
    EXPECT_EQ(model.glyph(3, 148), was148);  // working it out writes nothing
    ASSERT_EQ(edit.recordPatches().size(), 2u);
    EXPECT_TRUE(edit.pixelPatches().empty());

    edit.redo(model);
    GlyphRecord expected = was148;
    expected.setBlockNumber(1);
    expected.setPlacement(13, 0, 13, 16);
    EXPECT_EQ(model.glyph(3, 148), expected);  // the character code and every other byte kept
    EXPECT_EQ(model.glyph(3, 160).blockNumber(), 1);
    EXPECT_EQ(model.glyph(3, 160).left(), 27);
    edit.undo(model);
    EXPECT_EQ(model.glyph(3, 148), was148);
    EXPECT_EQ(model.glyph(3, 160), was160);

    // A slot already where the plan puts it changes no byte, and is left out.
    FontEdit again = roomEdit(model, 3, plan);
    again.redo(model);
    EXPECT_TRUE(roomEdit(model, 3, plan).changesNothing());
}

// 199 inked blocks, then a blank one: the box goes to block 200. How long the
// search takes on this fixture is measured in bench/findroom_bench.cpp.
TEST(FindRoom, ABoxGoesPastTwoHundredInkedBlocksToTheBlankOne) {
    FontModel model;
    testsupport::fillInkedBlocks(model, 1);
    EXPECT_EQ(whereOf(findRoom(model, {1, {190}, 20, 20})), (std::vector<Where>{{200, 0, 0}}));
    // A box 13 wide fits between two columns of dots with its gap: block 1.
    EXPECT_EQ(whereOf(findRoom(model, {1, {190}, 13, 20})), (std::vector<Where>{{1, 9, 0}}));
}

}  // namespace
}  // namespace gw
