#pragma once

#include <string>

#include "rcf/YieldHook.h"

namespace gw {

// What the file walk and the writers tell the window. The window implements it
// over its controls; tests record the calls.
class WalkCallbacks {
public:
    explicit WalkCallbacks(YieldHook* hook = nullptr) : hook_(hook) {}
    virtual ~WalkCallbacks() = default;

    virtual void appendLine(const std::string& line) = 0;      // the InfoList
    virtual void addTypefaceName(const std::string& name) = 0; // the typeface selector
    virtual void setProgress(int percent) = 0;                 // 0..100
    virtual void setSliderMaximum(int maximum) = 0;            // the glyph slider
    virtual void setSliderValue(int value) = 0;                // may run SelectGlyph inside

    // Yield to the event loop. Not virtual: it is called before every pixel byte.
    void yield() {
        if (hook_) hook_->yield();
    }
    // The same as `for (i = 0; i < count; ++i) { yield(); work(i, i + 1); }`,
    // but hands the work over in runs: work(first, last) gets the items whose
    // yields come before the next point where the hook may act, so a cheap
    // step per item (a pixel copied) does not pay a call for each.
    template <typename Work>
    void yieldBeforeEach(int count, Work&& work) {
        for (int i = 0; i < count;) {
            int run = count - i;
            if (hook_) {
                const int quiet = hook_->callsUntilCheck() - 1;
                if (quiet > 0) {
                    run = run < quiet ? run : quiet;
                    hook_->skip(run);
                } else {
                    hook_->yield();  // this one may run the action
                    run = 1;
                }
            }
            work(i, i + run);
            i += run;
        }
    }

    YieldHook* yieldHook() const { return hook_; }

private:
    YieldHook* hook_;
};

}  // namespace gw
