// libFuzzer target: any byte sequence offered as an RCF file is either refused
// by validation or walked into the model at exactly the positions validation
// found; and the walk itself never leaves the tables, even on bytes that
// validation refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"

namespace {

class CheckingCallbacks : public gw::WalkCallbacks {
public:
    void appendLine(const std::string&) override { ++lines; }
    void addTypefaceName(const std::string&) override { ++typefaces; }
    void setProgress(int percent) override { check(percent >= 0 && percent <= 100, "progress out of 0..100"); }
    void setSliderMaximum(int maximum) override {
        check(maximum >= 0 && maximum <= gw::kLastSliderValue, "slider maximum past the last slot");
        sliderMaximum = maximum;
    }
    void setSliderValue(int value) override { check(value == 33, "the walk sets the slider to 33"); }

    static void check(bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "check failed: %s\n", what);
            std::abort();
        }
    }
    int lines = 0;
    int typefaces = 0;
    int sliderMaximum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const gw::ByteView bytes{data, size};
    const gw::ValidationResult checked = gw::validateRcf(bytes);

    gw::FontModel model;
    CheckingCallbacks callbacks;
    gw::walkRcf(bytes, model, callbacks);

    if (checked.ok) {
        const auto& layout = checked.layout;
        CheckingCallbacks::check(callbacks.typefaces == int(layout.typefaces.size()), "typeface count differs");
        for (size_t i = 0; i < layout.typefaces.size(); ++i) {
            const int t = int(i) + 1;
            const auto& tf = layout.typefaces[i];
            CheckingCallbacks::check(model.typeface(t).blockCount == int(tf.blockDataPositions.size()),
                                     "block count differs");
            for (size_t b = 0; b < tf.blockDataPositions.size(); ++b)
                CheckingCallbacks::check(model.blockDataPosition(t, int(b) + 1) == tf.blockDataPositions[b],
                                         "block position differs");
        }
    } else {
        CheckingCallbacks::check(!checked.message.empty(), "a refusal without a message");
    }
    return 0;
}
