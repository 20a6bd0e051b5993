#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "exchange/BlockWorkers.h"

namespace gw {
namespace {

// Two blocks fail, one later than the other (each takes long enough that the
// other worker has taken the next block meanwhile): whichever failure arrives
// first or last, the result is the lower block, as a loop in order would
// report.
TEST(BlockWorkers, TheLowestFailureWinsWhicheverArrivesLast) {
    const struct {
        const char* what;
        int slow;
    } cases[] = {{"the lower failure is the slower", 3}, {"the higher failure is the slower", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int failed = runOnBlockWorkers(10, [&](int i) {
            if (i == 3 || i == 4) std::this_thread::sleep_for(std::chrono::milliseconds(i == c.slow ? 150 : 50));
            return i != 3 && i != 4;
        });
        EXPECT_EQ(failed, 3);
    }
    EXPECT_EQ(runOnBlockWorkers(10, [](int) { return true; }), 10);
}

}  // namespace
}  // namespace gw
