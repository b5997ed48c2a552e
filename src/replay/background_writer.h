// Writes files on a thread of its own, so that a frame never waits for the disk. Jobs run in the
// order given; what went wrong is kept for the game's thread to say; the writer finishes every
// job given before it goes.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace replay {

class BackgroundWriter {
public:
    // A job returns false with its problem in the string when it fails.
    using Job = std::function<bool(std::string& problem)>;

    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void post(Job job);
    // Waits until every job given so far has run.
    void wait();
    // The problems since the last call.
    std::vector<std::string> takeProblems();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<std::string> problems_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace replay
