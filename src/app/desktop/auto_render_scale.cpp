#include "app/desktop/auto_render_scale.h"

#include <algorithm>
#include <utility>

namespace sw::app {

void AutoRenderScale::addFrame(double seconds) {
    if (seconds <= 0.0)
        return;
    clock_ += seconds;
    windowTime_ += seconds;
    ++windowFrames_;
    if (windowTime_ < kWindow)
        return;
    const double fps = windowFrames_ / windowTime_;
    windowTime_ = 0.0;
    windowFrames_ = 0;
    const bool wasProbing = std::exchange(probing_, false);
    if (fps < kLowFps) {
        if (step_ == 0)
            return;
        if (wasProbing) {
            // The step just tried is too slow: back down, and leave it alone longer each time.
            if (failedStep_ == step_)
                hold_ = std::min(hold_ * 2.0, kLongestHold);
            else
                hold_ = kFirstHold;
            failedStep_ = step_;
            holdUntil_ = clock_ + hold_;
        }
        --step_;
        return;
    }
    if (fps >= kHighFps && step_ + 1 < kSteps.size()) {
        if (step_ + 1 == failedStep_ && clock_ < holdUntil_)
            return;
        ++step_;
        probing_ = true;
    }
}

void AutoRenderScale::reset() {
    *this = AutoRenderScale();
}

}  // namespace sw::app
