#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rcf/WalkCallbacks.h"
#include "rcf/YieldHook.h"

namespace gw::testsupport {

// Records everything the walk and the writers tell the window. `events` keeps
// every call in order as text ("line:HW Font Name:X", "typeface:Small",
// "progress:12", "sliderMaximum:100", "sliderValue:33"); the typed lists keep
// each kind on its own. Yields go through a real YieldHook, so yields() counts
// them exactly; onYieldCheck, when set, runs at every call where the hook may
// act (every 64th yield), for tests that look at the model during a walk.
class RecordingCallbacks : public WalkCallbacks {
public:
    RecordingCallbacks();

    void appendLine(const std::string& line) override;
    void addTypefaceName(const std::string& name) override;
    void setProgress(int percent) override;
    void setSliderMaximum(int maximum) override;
    void setSliderValue(int value) override;

    uint64_t yields() const { return hook_.calls(); }
    bool empty() const { return events.empty() && yields() == 0; }

    std::vector<std::string> events;
    std::vector<std::string> lines;
    std::vector<std::string> typefaceNames;
    std::vector<int> progress;
    std::vector<int> sliderMaximums;
    std::vector<int> sliderValues;
    std::function<void()> onYieldCheck;

private:
    YieldHook hook_;
};

}  // namespace gw::testsupport
