#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "rcf/YieldHook.h"

namespace gw {
namespace {

using namespace std::chrono_literals;

// Bulk work as the walk does it: skip up to the check, then the one yield that
// may act.
void bulkYields(YieldHook& hook, int count) {
    for (int i = 0; i < count;) {
        const int quiet = hook.callsUntilCheck() - 1;
        if (quiet > 0) {
            const int run = std::min(quiet, count - i);
            hook.skip(run);
            i += run;
        } else {
            hook.yield();
            ++i;
        }
    }
}

TEST(YieldHook, WithNoIntervalActsAtEvery64thYieldAlsoInBulkWork) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 0us);
    hook.yield();  // the first yield checks at once
    EXPECT_EQ(actions, 1);
    for (int i = 0; i < 64 * 10; ++i) hook.yield();
    EXPECT_EQ(actions, 11);
    bulkYields(hook, 64 * 100);
    EXPECT_EQ(actions, 111);
    EXPECT_EQ(hook.callsUntilCheck(), 64);
    EXPECT_EQ(hook.calls(), uint64_t(1 + 64 * 110));
}

// A save's yields come a whole block apart: each one looks at the clock, and
// the ordinary pace resumes after them.
TEST(YieldHook, ACheckedYieldMayActAtOnce) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 0us);
    hook.yield();
    for (int i = 0; i < 10; ++i) hook.yieldChecked();
    EXPECT_EQ(actions, 11);
    EXPECT_EQ(hook.calls(), 11u);
    for (int i = 0; i < 63; ++i) hook.yield();
    EXPECT_EQ(actions, 11);
    hook.yield();
    EXPECT_EQ(actions, 12);

    YieldHook slow([&] { ++actions; }, 1h);
    slow.yield();
    const int before = actions;
    for (int i = 0; i < 100; ++i) slow.yieldChecked();
    EXPECT_EQ(actions, before);  // the interval still holds
}

TEST(YieldHook, BulkWorkReadsTheClockRarelyAndPlainYieldsAtOnceRestoreTheUsualPace) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 1h);
    hook.yield();  // the first check may act (the clock's start may lie an hour back)
    const int first = actions;
    // Plain yields are checked every 64 calls.
    for (int i = 0; i < 1000; ++i) {
        hook.yield();
        ASSERT_LE(hook.callsUntilCheck(), 64);
    }
    // Quick bulk work stretches the distance between checks, up to a block.
    int longest = 0;
    for (int i = 0; i < 200; ++i) {
        bulkYields(hook, 16384);
        longest = std::max(longest, hook.callsUntilCheck());
    }
    EXPECT_LE(longest, 16384);
    // How far the stretch grows depends on how quickly the bulk work runs.
    if (longest <= 64)
        GTEST_SKIP() << "the bulk work never ran quickly enough here (a loaded or sanitized build) to lengthen the stretch";
    EXPECT_GT(longest, 64 * 16);
    // One plain yield puts the next check at most 64 yields away again.
    hook.yield();
    EXPECT_LE(hook.callsUntilCheck(), 64);
    EXPECT_EQ(actions, first);  // the interval is an hour
}

TEST(YieldHook, ActsWithin64PlainYieldsOnceTheIntervalHasPassedEvenAfterLongBulkStretches) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 2ms);
    hook.yield();
    ASSERT_EQ(actions, 1);
    for (int i = 0; i < 1000 && hook.callsUntilCheck() <= 64; ++i) bulkYields(hook, 16384);
    if (hook.callsUntilCheck() <= 64)
        GTEST_SKIP() << "the bulk work never ran quickly enough here (a loaded or sanitized build) to lengthen the stretch";
    const int before = actions;
    std::this_thread::sleep_for(5ms);
    for (int i = 0; i < 64; ++i) hook.yield();
    EXPECT_EQ(actions, before + 1);
}

TEST(YieldHook, ALongStretchShrinksBackWhenTheBulkWorkTurnsSlow) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 1ms);
    // Quick bulk work: the stretch grows towards a block.
    for (int i = 0; i < 1000 && hook.callsUntilCheck() <= 64 * 32; ++i) bulkYields(hook, 16384);
    if (hook.callsUntilCheck() <= 64 * 32)
        GTEST_SKIP() << "the bulk work never ran quickly enough here (a loaded or sanitized build) to lengthen the stretch";
    const int before = actions;
    // One stretch whose work took 5 ms: at least 25 times the aim of 0.1 to
    // 0.2 ms between checks, so the next stretch is at most 1/32 as long.
    hook.skip(hook.callsUntilCheck() - 1);
    std::this_thread::sleep_for(5ms);
    hook.yield();
    EXPECT_EQ(actions, before + 1);  // more than the interval has passed
    EXPECT_LE(hook.callsUntilCheck(), 16384 / 32);
}

TEST(YieldHook, FlushActsAtOnceAndStartsAPlainStretch) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 1h);
    for (int i = 0; i < 1000 && hook.callsUntilCheck() <= 64; ++i) bulkYields(hook, 16384);
    if (hook.callsUntilCheck() <= 64)
        GTEST_SKIP() << "the bulk work never ran quickly enough here (a loaded or sanitized build) to lengthen the stretch";
    const int before = actions;
    hook.flush();
    EXPECT_EQ(hook.callsUntilCheck(), 64);
    EXPECT_EQ(actions, before + 1);
}

}  // namespace
}  // namespace gw
