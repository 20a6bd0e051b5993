#pragma once

#include <functional>

namespace gw {

class YieldHook;

// Runs `work` on a worker thread while the caller yields through `yield`
// until it is done: for a call that waits on the disk (a sync, or the close
// that frees a replaced file's blocks), so that the window keeps running its
// events meanwhile. Without a hook (rcftool), or when no thread can be had,
// `work` runs in place. Whatever `work` touches must stay untouched by the
// caller's events until this returns.
void runWhileYielding(const std::function<void()>& work, YieldHook* yield);

}  // namespace gw
