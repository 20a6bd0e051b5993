#pragma once

#include <string>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"
#include "support/ValidatedWalk.h"

namespace gw::testsupport {

// A fixture font built, validated and walked into a model of its own, with
// the layout validation found: what a save works from.
struct WalkedFont {
    explicit WalkedFont(const RcfPlan& plan) : font(buildRcf(plan)) {
        RecordingCallbacks calls;
        const ValidationResult result = validateAndWalk(font.view(), model, calls);
        EXPECT_TRUE(result.ok) << result.message;
        layout = result.layout;
    }
    BuiltRcf font;
    FontModel model;
    RcfLayout layout;
};

}  // namespace gw::testsupport
