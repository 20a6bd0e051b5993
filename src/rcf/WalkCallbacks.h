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
    void setYieldHook(YieldHook* hook) { hook_ = hook; }
    YieldHook* yieldHook() const { return hook_; }

private:
    YieldHook* hook_;
};

}  // namespace gw
