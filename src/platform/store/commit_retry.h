// The settings store's rule for when a commit that failed is tried again. Each failure in a
// row doubles the wait, from a tenth of a second up to two seconds, so that a file that stays
// unwritable (a full disk, a lock held for minutes) costs next to nothing per frame, and the
// changes still reach the file at most two seconds after the trouble ends.
#pragma once

#include <chrono>

namespace sw {

class CommitRetry {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr Clock::duration kFirstWait = std::chrono::milliseconds(100);
    static constexpr Clock::duration kLongestWait = std::chrono::seconds(2);

    // Whether a commit should reach for the file at `now`.
    bool due(Clock::time_point now) const { return now >= next_; }
    void failed(Clock::time_point now);
    void succeeded();

    // How long the last failure holds the next try back; zero when nothing failed.
    Clock::duration wait() const { return wait_; }

private:
    Clock::duration wait_{};
    Clock::time_point next_{};
};

}  // namespace sw
