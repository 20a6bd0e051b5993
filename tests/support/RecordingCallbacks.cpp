/*
 * Each callback appends its value to its own list and a tagged text copy to events, so tests can
 * check both each kind and the order in which the kinds were mixed.
 */
#include "support/RecordingCallbacks.h"

#include <chrono>

namespace gw::testsupport {

// The base receives hook_'s address before hook_ is constructed; only the address is taken here.
// The hook's lambda looks up onYieldCheck at each call, so a test may set it after construction.
RecordingCallbacks::RecordingCallbacks()
    : WalkCallbacks(&hook_),
      hook_([this] {
                if (onYieldCheck) onYieldCheck();
            },
            std::chrono::microseconds(0)) {}

void RecordingCallbacks::appendLine(const std::string& line) {
    lines.push_back(line);
    events.push_back("line:" + line);
}

void RecordingCallbacks::addTypefaceName(const std::string& name) {
    typefaceNames.push_back(name);
    events.push_back("typeface:" + name);
}

void RecordingCallbacks::setProgress(int percent) {
    progress.push_back(percent);
    events.push_back("progress:" + std::to_string(percent));
}

void RecordingCallbacks::setSliderMaximum(int maximum) {
    sliderMaximums.push_back(maximum);
    events.push_back("sliderMaximum:" + std::to_string(maximum));
}

void RecordingCallbacks::setSliderValue(int value) {
    sliderValues.push_back(value);
    events.push_back("sliderValue:" + std::to_string(value));
}

}  // namespace gw::testsupport
