#pragma once

// The open's two steps over a fixture's bytes: validated, and walked into the
// model only when they pass (a refused file leaves the model untouched). The
// result's layout is what a later save checks its target against.

#include "model/FontModel.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"
#include "rcf/WalkCallbacks.h"

namespace gw::testsupport {

inline ValidationResult validateAndWalk(ByteView bytes, FontModel& model, WalkCallbacks& callbacks) {
    ValidationResult result = validateRcf(bytes);
    if (result.ok) walkRcf(bytes, model, callbacks);
    return result;
}

}  // namespace gw::testsupport
