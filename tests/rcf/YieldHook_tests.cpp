#include <algorithm>
#include <chrono>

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

// A clock that moves only when the test says so, and counts how often the
// hook reads it: the hook's pace then depends on the test, not on the machine.
struct ManualClock {
    YieldHook::Clock::time_point time{std::chrono::hours(100)};
    int reads = 0;
    void attach(YieldHook& hook) {
        hook.setClock([this] {
            ++reads;
            return time;
        });
    }
    void advance(std::chrono::microseconds by) { time += by; }
};

// Bulk work that takes no time doubles the stretch at every check, up to a
// block; this runs whole stretches until one is a block long.
void lengthenToABlock(YieldHook& hook) {
    for (int i = 0; i < 20 && hook.callsUntilCheck() < 16384; ++i) bulkYields(hook, hook.callsUntilCheck());
    ASSERT_EQ(hook.callsUntilCheck(), 16384);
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
    ManualClock clock;
    clock.attach(hook);
    hook.yield();  // the first check acts: nothing has run for an hour
    ASSERT_EQ(actions, 1);
    // Plain yields read the clock once every 64 calls.
    clock.reads = 0;
    for (int i = 0; i < 64 * 100; ++i) {
        hook.yield();
        ASSERT_LE(hook.callsUntilCheck(), 64);
    }
    EXPECT_EQ(clock.reads, 100);
    // Quick bulk work doubles the stretch at every check, up to one block, so
    // 200 blocks of pixel bytes read the clock about once a block.
    clock.reads = 0;
    int longest = 0;
    for (int i = 0; i < 200; ++i) {
        bulkYields(hook, 16384);
        longest = std::max(longest, hook.callsUntilCheck());
    }
    EXPECT_GT(longest, 16384 / 2);
    EXPECT_LE(longest, 16384);
    EXPECT_LE(clock.reads, 200 + 10);
    // One plain yield puts the next check at most 64 yields away again.
    hook.yield();
    EXPECT_LE(hook.callsUntilCheck(), 64);
    EXPECT_EQ(actions, 1);  // the interval is an hour
}

TEST(YieldHook, TheNextStretchFollowsHowLongTheLastBulkStretchTook) {
    // Aim: 0.1 ms between checks. Quicker than half of it doubles the stretch,
    // up to 0.2 ms keeps it, and each doubling of the time beyond halves it.
    struct Case {
        std::chrono::microseconds took;
        int next;
    };
    for (const Case& c : {Case{0us, 2048}, Case{49us, 2048}, Case{50us, 1024}, Case{200us, 1024},
                          Case{201us, 512}, Case{450us, 256}, Case{5ms, 64}}) {
        YieldHook hook([] {}, 1h);
        ManualClock clock;
        clock.attach(hook);
        hook.yield();
        for (int i = 0; i < 10 && hook.callsUntilCheck() < 1024; ++i) bulkYields(hook, hook.callsUntilCheck());
        ASSERT_EQ(hook.callsUntilCheck(), 1024);
        hook.skip(1023);
        clock.advance(c.took);
        hook.yield();
        EXPECT_EQ(hook.callsUntilCheck(), c.next) << c.took.count() << " us";
    }
}

TEST(YieldHook, ActsWithin64PlainYieldsOnceTheIntervalHasPassedEvenAfterLongBulkStretches) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 2ms);
    ManualClock clock;
    clock.attach(hook);
    hook.yield();
    ASSERT_EQ(actions, 1);
    lengthenToABlock(hook);
    EXPECT_EQ(actions, 1);  // no time passed
    clock.advance(5ms);
    for (int i = 0; i < 64; ++i) hook.yield();
    EXPECT_EQ(actions, 2);
}

TEST(YieldHook, ALongStretchShrinksBackWhenTheBulkWorkTurnsSlow) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 1ms);
    ManualClock clock;
    clock.attach(hook);
    lengthenToABlock(hook);
    const int before = actions;
    // One stretch whose work took 5 ms: at least 25 times the aim of 0.1 to
    // 0.2 ms between checks, so the next stretch is at most 1/32 as long.
    hook.skip(hook.callsUntilCheck() - 1);
    clock.advance(5ms);
    hook.yield();
    EXPECT_EQ(actions, before + 1);  // more than the interval has passed
    EXPECT_LE(hook.callsUntilCheck(), 16384 / 32);
    EXPECT_GT(hook.callsUntilCheck(), 64);
}

TEST(YieldHook, FlushActsAtOnceAndStartsAPlainStretch) {
    int actions = 0;
    YieldHook hook([&] { ++actions; }, 1h);
    ManualClock clock;
    clock.attach(hook);
    lengthenToABlock(hook);
    const int before = actions;
    clock.advance(30min);
    hook.flush();
    EXPECT_EQ(hook.callsUntilCheck(), 64);
    EXPECT_EQ(actions, before + 1);
    // The flush counts as the last action: the interval starts again from it.
    clock.advance(59min);
    for (int i = 0; i < 64 * 4; ++i) hook.yield();
    EXPECT_EQ(actions, before + 1);
    clock.advance(1min);
    for (int i = 0; i < 64; ++i) hook.yield();
    EXPECT_EQ(actions, before + 2);
}

}  // namespace
}  // namespace gw
