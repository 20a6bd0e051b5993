#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace gw {

// The one hook every yield point calls. It is called very often (before every
// pixel byte of a walk, every pixel box of a block drawing), so the common path
// is a countdown; only every few milliseconds does it run its action (the
// window processes its events there).
class YieldHook {
public:
    using Action = std::function<void()>;

    YieldHook() = default;
    explicit YieldHook(Action action, std::chrono::microseconds interval = std::chrono::milliseconds(8))
        : action_(std::move(action)), interval_(interval) {}

    void setAction(Action action) { action_ = std::move(action); }
    const Action& action() const { return action_; }
    void setInterval(std::chrono::microseconds interval) { interval_ = interval; }

    void yield() {
        ++calls_;
        if (--countdown_ <= 0) due();
    }

    // Runs the action now, whatever the time (used where a repaint must show).
    void flush() {
        countdown_ = kCheckEvery;
        last_ = std::chrono::steady_clock::now();
        if (action_) action_();
    }

    uint64_t calls() const { return calls_; }

    // The number of further yield() calls of which only the last may run the
    // action; the ones before it only count.
    int callsUntilCheck() const { return countdown_; }
    // Counts n yields that cannot run the action (n < callsUntilCheck()),
    // exactly as n calls of yield() would.
    void skip(int n) {
        calls_ += uint64_t(n);
        countdown_ -= n;
    }

private:
    static constexpr int kCheckEvery = 64;

    void due() {
        countdown_ = kCheckEvery;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ >= interval_) {
            last_ = now;
            if (action_) action_();
        }
    }

    Action action_;
    std::chrono::microseconds interval_{8000};
    std::chrono::steady_clock::time_point last_{};
    int countdown_ = 1;
    uint64_t calls_ = 0;
};

}  // namespace gw
