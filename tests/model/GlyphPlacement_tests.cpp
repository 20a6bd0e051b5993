#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/GlyphPlacement.h"

namespace gw {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The one rule for a box in its block, over the records a hostile file can
// hold: every field any 32-bit number. The block's marks, Find Room, the
// changes and the language plan all read a box through it.
TEST(GlyphPlacement, ABoxIsClippedToItsBlockWhateverItsFieldsHold) {
    struct Case {
        GlyphPlacement box;
        BlockArea area;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 10, 16}, {0, 0, 10, 16}, true},
        {{120, 100, 8, 28}, {120, 100, 128, 128}, true},      // touching the last column and row
        {{120, 100, 9, 29}, {120, 100, 128, 128}, false},     // one past them
        {{-3, -2, 10, 10}, {0, 0, 7, 8}, false},              // partly left of and above the block
        {{128, 0, 5, 5}, {}, false},                          // right of the block
        {{5, 5, 0, 7}, {}, true},                             // empty: inside, but no area
        {{5, 5, -4, 7}, {}, false},                           // a negative side
        {{kMax, kMax, kMax, kMax}, {}, false},                // sums past 32 bits
        {{kMin, kMin, kMax, kMax}, {}, false},                // reaching back to column -1 only
        {{-5, 120, kMax, kMax}, {0, 120, 128, 128}, false},   // reaching far past the block
        {{kMax - 1, 0, 2, 2}, {}, false},
        {{100, 0, kMax, 4}, {100, 0, 128, 4}, false},         // a width whose sum wraps in 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.left << ' ' << c.box.top << ' ' << c.box.width << ' '
                                        << c.box.height);
        const BlockArea a = c.box.areaInBlock();
        EXPECT_EQ(a.left, c.area.left);
        EXPECT_EQ(a.top, c.area.top);
        EXPECT_EQ(a.right, c.area.right);
        EXPECT_EQ(a.bottom, c.area.bottom);
        EXPECT_EQ(a.isEmpty(), c.area.isEmpty());
        EXPECT_EQ(c.box.insideBlock(), c.inside);
    }
}

}  // namespace
}  // namespace gw
