// A few threads of a subsystem's own that run the jobs posted to them, oldest first, for work
// that can run ahead of the frame (the sea of the next frames in a headless run). Jobs report
// their own completion; the threads only run them.
//
// Between jobs a thread keeps watching for the next one for a short while, giving its core away
// at every look, and only then sleeps: a headless run posts a job every few tens of
// microseconds, far less than waking a sleeping thread can take, while a window posts one a
// frame and leaves the threads asleep nearly all of the time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sw {

class WorkerThreads {
public:
    // Up to `count` threads: fewer when the system cannot start more (count() tells).
    explicit WorkerThreads(int count);
    // Runs the jobs still queued, then ends the threads.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Jobs go to the threads in turn, each thread running its own in the order posted: no two
    // threads compete for one job, and none waits on a lock another holds while it works.
    void post(std::function<void()> job);
    int count() const { return static_cast<int>(lanes_.size()); }

    // Cores this process may run on (its affinity where the system tells it), at least 1.
    static int availableCores();
    // Threads a headless run gives to work ahead of its frames: one core stays the frame's,
    // and at most `wanted` more; none on one core, or where the build has no threads.
    static int forHeadless(int wanted);

private:
    struct Lane {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;  // guarded by mutex
        bool sleeping = false;                   // guarded by mutex
        bool stopping = false;                   // guarded by mutex
        std::atomic<int> queued{0};              // jobs.size(), for watching without the lock
        std::thread thread;
    };

    static void run(Lane& lane);
    static bool watchForJob(const Lane& lane);

    std::vector<std::unique_ptr<Lane>> lanes_;
    size_t next_ = 0;
};

// Waits up to `patience` seconds for `done` to be raised by another thread; true when it was
// raised. It keeps its core while it waits: on a busy machine a thread that gives its core away
// may not have it back for milliseconds, so the patience is to be short.
bool waitUntilRaised(const std::atomic<bool>& done, double patience);

}  // namespace sw
