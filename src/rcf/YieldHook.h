#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace gw {

// The one hook every yield point calls. It is called very often (before every
// pixel byte of a walk, every pixel box of a block drawing), so the common path
// is a countdown: every 64th yield is a check, which reads the clock, and only
// every few milliseconds does a check run the action (the window processes its
// events there).
//
// Yields counted with skip() stand for bulk work that is cheap per yield (a
// walk copying a run of pixel bytes). When a whole stretch between two checks
// was skipped, the next stretch is made longer, so that the clock is read about
// every 100 microseconds instead of every 64 bytes; a plain yield() brings the
// countdown back to the usual 64 at once, so other work is checked as often as
// ever. With an interval of 0 every check runs the action, every 64 yields.
class YieldHook {
public:
    using Action = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    YieldHook() = default;
    explicit YieldHook(Action action, std::chrono::microseconds interval = std::chrono::milliseconds(8))
        : action_(std::move(action)), interval_(interval) {}

    void setAction(Action action) { action_ = std::move(action); }
    const Action& action() const { return action_; }
    // Where the hook reads the time; tests pass a clock they move by hand.
    void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }
    void setInterval(std::chrono::microseconds interval) {
        interval_ = interval;
        restartStretch();  // a long bulk stretch was measured against the old interval
    }

    void yield() {
        ++calls_;
        if (countdown_ > kCheckEvery) restartStretch();  // a plain yield inside a long bulk stretch
        if (--countdown_ <= 0) due();
    }

    // A yield after work too long to wait for 63 more (a save writes a whole
    // block between two yields): the clock is checked now, and the action runs
    // if its interval has passed.
    void yieldChecked() {
        ++calls_;
        due();
    }

    // Runs the action now, whatever the time (used where a repaint must show).
    void flush() {
        startStretch(kCheckEvery);
        last_ = now();
        lastCheck_ = last_;
        if (action_) action_();
    }

    uint64_t calls() const { return calls_; }

    // How far the long operation running now has come, for the window's
    // progress bar: an operation says it as it goes (two numbers stored,
    // nothing drawn here), and the action shows it when it next runs. Said
    // from the thread that yields only.
    void setProgress(int64_t done, int64_t total) {
        progressDone_ = done;
        progressTotal_ = total;
    }
    // No operation says how far it has come (the bar goes back to idle).
    void clearProgress() { progressTotal_ = 0; }
    // The whole percent done, 0 to 100; -1 when no operation says.
    int progressPercent() const {
        if (progressTotal_ <= 0) return -1;
        const int64_t done = progressDone_ < 0 ? 0 : progressDone_ > progressTotal_ ? progressTotal_ : progressDone_;
        return int(done * 100 / progressTotal_);
    }

    // The number of further yield() calls of which only the last may run the
    // action; the ones before it only count.
    int callsUntilCheck() const { return countdown_; }
    // Counts n yields that cannot run the action (n < callsUntilCheck()),
    // exactly as n calls of yield() would, and marks them as bulk work.
    void skip(int n) {
        calls_ += uint64_t(n);
        countdown_ -= n;
        skipped_ += n;
    }

private:
    static constexpr int kCheckEvery = 64;
    static constexpr int kLongestStretch = 64 * 256;  // one block of pixel bytes
    static constexpr std::chrono::microseconds kBulkSpan{100};

    void startStretch(int length) {
        stretch_ = length;
        countdown_ = length;
        skipped_ = 0;
    }
    void restartStretch() { startStretch(kCheckEvery); }

    void due() {
        // Every yield of the stretch but this last one came through skip().
        const bool bulk = skipped_ > 0 && skipped_ == stretch_ - 1;
        const auto time = now();
        int next = kCheckEvery;
        if (bulk && interval_.count() > 0) {
            const auto span = time - lastCheck_;
            next = stretch_;
            if (span < kBulkSpan / 2 && next < kLongestStretch)
                next *= 2;
            else
                for (auto s = span; s > 2 * kBulkSpan && next > kCheckEvery; s /= 2) next /= 2;
        }
        lastCheck_ = time;
        // All state is settled before the action, which may yield again.
        startStretch(next);
        if (time - last_ >= interval_) {
            last_ = time;
            if (action_) action_();
        }
    }

    Clock::time_point now() const { return now_ ? now_() : Clock::now(); }

    Action action_;
    std::function<Clock::time_point()> now_;
    std::chrono::microseconds interval_{8000};
    Clock::time_point last_{};
    Clock::time_point lastCheck_{};
    int countdown_ = 1;
    int stretch_ = 1;
    int skipped_ = 0;
    uint64_t calls_ = 0;
    int64_t progressDone_ = 0;
    int64_t progressTotal_ = 0;
};

}  // namespace gw
