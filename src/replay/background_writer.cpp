/*
 * Runs queued jobs one at a time on a single thread, with mutex_ guarding the queue, the flags and
 * the problems, but released while a job runs.
 */
#include "replay/background_writer.h"

#include <utility>

namespace replay {

// thread_ is declared last, so what run() uses is already built.
BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWriter::post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void BackgroundWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::vector<std::string> BackgroundWriter::takeProblems() {
    std::lock_guard lock(mutex_);
    return std::exchange(problems_, {});
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends the loop only once the queue is empty.
        if (jobs_.empty())
            return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking, or wait() could return with this job still running.
        busy_ = true;
        lock.unlock();
        std::string problem;
        const bool ok = job(problem);
        lock.lock();
        busy_ = false;
        if (!ok)
            problems_.push_back(problem);
        if (jobs_.empty())
            idle_.notify_all();
    }
}

}  // namespace replay
