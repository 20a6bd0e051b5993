/*
 * Runs a blocking call on a short-lived thread and yields on the caller's thread until it
 * finishes, then joins the thread.
 */
#include "rcf/WaitYielding.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "rcf/YieldHook.h"

namespace gw {

void runWhileYielding(const std::function<void()>& work, YieldHook* yield) {
    if (!yield) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread worker;
    try {
        worker = std::thread([&] {
            work();
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
            finished.notify_one();
        });
    } catch (const std::system_error&) {
        work();  // no thread to be had: wait here
        return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is checked under the lock, so a `done` set just before a wait is never missed;
    // the lock is dropped around each yield so the worker can set it meanwhile.
    while (!finished.wait_for(lock, std::chrono::milliseconds(2), [&] { return done; })) {
        lock.unlock();
        yield->yieldChecked();  // runs the window's events every few milliseconds
        lock.lock();
    }
    lock.unlock();
    worker.join();
}

}  // namespace gw
