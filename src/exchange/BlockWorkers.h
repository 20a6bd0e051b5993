#pragma once

#include <functional>

namespace gw {

class YieldHook;

// Runs `work(i)` for every i from 0 to count - 1 on one worker thread per
// core, each taking the next i in turn, while the calling thread waits (and
// yields through `yield`, when given, every few milliseconds). Once a work
// returns false no new one starts. Returns the lowest i whose work returned
// false, or `count`: every i below it was done, so the result is the one a
// loop in order would have stopped at. `work` must be safe to run on several
// threads at once.
int runOnBlockWorkers(int count, const std::function<bool(int index)>& work, YieldHook* yield = nullptr);

}  // namespace gw
