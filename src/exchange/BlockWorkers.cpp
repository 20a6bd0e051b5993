/*
 * Spreads indexed work items over up to 16 threads, each taking the next index from a shared
 * atomic counter, while the calling thread polls for the end every 2 ms. When a yield hook is
 * given, each poll also reports done/count progress and yields. A failing item raises a shared
 * stop flag so no thread takes a new index, and the lowest failing index is kept under the mutex.
 * When no thread can be started, the same loop runs on the calling thread.
 */
#include "exchange/BlockWorkers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "rcf/YieldHook.h"

namespace gw {

int runOnBlockWorkers(int count, const std::function<bool(int index)>& work, YieldHook* yield) {
    if (count <= 0) return 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};  // items finished, for the progress the window shows
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    int running = 0;
    // Starts at count, so with no failure the result is count; min keeps the lowest index when
    // items fail on several threads.
    int firstFailure = count;
    const auto loop = [&] {
        for (;;) {
            if (stop.load()) break;
            const int i = next.fetch_add(1);
            if (i >= count) break;
            if (!work(i)) {
                stop.store(true);
                const std::lock_guard<std::mutex> lock(mutex);
                firstFailure = std::min(firstFailure, i);
            }
            done.fetch_add(1);
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (--running == 0) finished.notify_one();
    };
    // hardware_concurrency may report 0, hence the floor of 1; with 8 cores and 3 items, 3 threads
    // start.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const int wanted = std::min({cores, count, 16});
    std::vector<std::thread> workers;
    workers.reserve(size_t(wanted));
    for (int w = 0; w < wanted; ++w) {
        {
            // Counted before the thread starts, so the waiter cannot see zero while threads are
            // still to come.
            const std::lock_guard<std::mutex> lock(mutex);
            ++running;
        }
        try {
            workers.emplace_back(loop);
        } catch (const std::system_error&) {
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            break;
        }
    }
    if (workers.empty()) {
        // Set so that the loop's own decrement ends at zero.
        running = 1;
        loop();  // no thread to be had: the work runs here
    } else {
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(2), [&] { return running == 0; })) {
            if (!yield) continue;
            // The mutex is released around the yield so finishing workers can lower running
            // meanwhile.
            lock.unlock();
            yield->setProgress(done.load(), count);
            yield->yieldChecked();  // the window's events run every few milliseconds
            lock.lock();
        }
    }
    for (std::thread& t : workers) t.join();
    return firstFailure;
}

}  // namespace gw
