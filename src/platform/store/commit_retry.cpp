/*
 * Turns failures in a row into waits of 100, 200, 400, 800, 1600 and then 2000 ms.
 */
#include "platform/store/commit_retry.h"

#include <algorithm>

namespace sw {

void CommitRetry::failed(Clock::time_point now) {
    wait_ = wait_ == Clock::duration::zero() ? kFirstWait : std::min(wait_ * 2, kLongestWait);
    next_ = now + wait_;
}

void CommitRetry::succeeded() {
    wait_ = Clock::duration::zero();
    next_ = Clock::time_point();
}

}  // namespace sw
