#pragma once

#include <string>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"

namespace gw::testsupport {

// Typeface 1: 2 blocks and a glyph table; typeface 2: 1 block and none, so
// typeface 3 starts 2 bytes before the end of its pixels; typeface 3: 2 blocks
// and a glyph table ending the file.
inline RcfPlan threeTypefaces(const std::string& fontName) {
    RcfPlan plan;
    plan.fontName = fontName;
    plan.typefaces = {typeface("One", "1", 2), typeface("Two", "2", 1, false), typeface("Three", "3", 2)};
    return plan;
}

// A fixture font built, validated and walked into a model of its own, with
// the layout validation found: what a save works from.
struct WalkedFont {
    explicit WalkedFont(const RcfPlan& plan) : font(buildRcf(plan)) {
        RecordingCallbacks calls;
        const ValidationResult result = validateAndWalkRcf(font.view(), model, calls);
        EXPECT_TRUE(result.ok) << result.message;
        layout = result.layout;
    }
    BuiltRcf font;
    FontModel model;
    RcfLayout layout;
};

}  // namespace gw::testsupport
