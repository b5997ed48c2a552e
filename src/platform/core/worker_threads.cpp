/*
 * Runs posted jobs on a fixed set of threads, each with its own queue, lock and wake signal.
 * Posting deals jobs out in turn, so jobs in one lane start in order while different lanes run
 * independently. An idle thread watches its queue briefly before it sleeps, which spares a wake-up
 * when jobs come in quick succession.
 */
#include "platform/core/worker_threads.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sw {

namespace {

// How long a thread with nothing to do keeps looking before it sleeps.
constexpr auto kWatchTime = std::chrono::microseconds(300);

// Tells the processor that this is a wait loop, which saves power and the other hardware thread
// of the core some time.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

WorkerThreads::WorkerThreads(int count) {
    for (int i = 0; i < count; ++i) {
        auto lane = std::make_unique<Lane>();
        Lane& running = *lane;
        try {
            running.thread = std::thread([&running] { run(running); });
        } catch (const std::system_error&) {
            break;  // the system has no more threads to give: do with those there are
        }
        lanes_.push_back(std::move(lane));
    }
}

WorkerThreads::~WorkerThreads() {
    for (auto& lane : lanes_) {
        {
            std::lock_guard lock(lane->mutex);
            // Set under the lock, so a thread about to sleep cannot miss it. Jobs still queued are
            // run first, because `run` looks at `stopping` only when its queue is empty.
            lane->stopping = true;
        }
        lane->wake.notify_one();
    }
    for (auto& lane : lanes_)
        lane->thread.join();
}

void WorkerThreads::post(std::function<void()> job) {
    if (lanes_.empty()) {
        // With no threads the job runs here, before `post` returns.
        job();
        return;
    }
    Lane& lane = *lanes_[next_];
    // Moved on outside the lane's lock, so posts must come from one thread at a time.
    next_ = (next_ + 1) % lanes_.size();
    bool sleeping = false;
    {
        std::lock_guard lock(lane.mutex);
        lane.jobs.push_back(std::move(job));
        lane.queued.fetch_add(1, std::memory_order_relaxed);
        sleeping = lane.sleeping;
    }
    if (sleeping)
        lane.wake.notify_one();
}

bool WorkerThreads::watchForJob(const Lane& lane) {
    const auto until = std::chrono::steady_clock::now() + kWatchTime;
    // The count is only a hint, so relaxed order is enough; `run` looks at the queue itself under
    // the lock.
    while (lane.queued.load(std::memory_order_relaxed) == 0) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void WorkerThreads::run(Lane& lane) {
    std::unique_lock lock(lane.mutex);
    for (;;) {
        if (!lane.jobs.empty()) {
            std::function<void()> job = std::move(lane.jobs.front());
            lane.jobs.pop_front();
            lane.queued.fetch_sub(1, std::memory_order_relaxed);
            // Released while the job runs, so `post` can add to this lane meanwhile.
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (lane.stopping)
            return;
        lock.unlock();
        const bool arrived = watchForJob(lane);
        lock.lock();
        if (arrived)
            continue;
        // Set under the same lock that `post` holds to read it: either `post` sees a sleeper and
        // notifies, or the wait finds the new job at once.
        lane.sleeping = true;
        lane.wake.wait(lock, [&lane] { return !lane.jobs.empty() || lane.stopping; });
        lane.sleeping = false;
    }
}

int WorkerThreads::availableCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores this process may run on, which can be fewer than the machine has.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

int WorkerThreads::forHeadless(int wanted) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)wanted;
    return 0;
#else
    // Leaves one core for the calling thread: with 4 wanted, 8 cores give 4, 2 give 1 and 1 gives
    // 0.
    return std::clamp(availableCores() - 1, 0, std::max(wanted, 0));
#endif
}

bool waitUntilRaised(const std::atomic<bool>& done, double patience) {
    if (done.load(std::memory_order_acquire))
        return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    // The acquire load pairs with a release store by the thread that raises the flag, making its
    // earlier writes visible here.
    while (!done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        for (int i = 0; i < 16; ++i)
            relax();
    }
    return true;
}

}  // namespace sw
