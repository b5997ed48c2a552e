#include "app/desktop/auto_render_scale.h"

#include <algorithm>
#include <utility>

namespace sw::app {

namespace {

// The frame rate at scale step `to` of one measured at step `from`, were the frame's cost all in
// its pixels: too low going up, too high going down, since part of a frame does not shrink.
double rateAt(double fps, size_t from, size_t to) {
    const double ratio = AutoRenderScale::kSteps[from] / AutoRenderScale::kSteps[to];
    return fps * ratio * ratio;
}

}  // namespace

void AutoRenderScale::addFrame(double seconds) {
    if (seconds <= 0.0)
        return;
    clock_ += seconds;
    // Left out: one long frame per window, and only after a shorter one, so that a machine
    // whose every frame is long is still judged by them.
    const bool lone = seconds > kLongFrame && lastFrame_ <= kLongFrame;
    lastFrame_ = seconds;
    if (lone && !leftOut_) {
        leftOut_ = true;
        return;
    }
    windowTime_ += seconds;
    ++windowFrames_;
    if (windowTime_ < kWindow)
        return;
    const double fps = windowFrames_ / windowTime_;
    windowTime_ = 0.0;
    windowFrames_ = 0;
    leftOut_ = false;
    judge(fps);
}

void AutoRenderScale::judge(double fps) {
    const bool wasProbing = std::exchange(probing_, false);
    const bool wasSteppingDown = std::exchange(steppingDown_, false);
    if (wasSteppingDown && fps < fpsBeforeDown_ * kGainNeeded) {
        // Fewer pixels bought nothing: back to the sharper picture, and no lower for a while.
        floorHold_ =
            floorStep_ == downFrom_ ? std::min(floorHold_ * 2.0, kLongestHold) : kFirstHold;
        floorStep_ = downFrom_;
        floorUntil_ = clock_ + floorHold_;
        moveTo(downFrom_);
        return;
    }
    if (fps < kLowFps) {
        const size_t lowest = clock_ < floorUntil_ ? floorStep_ : 0;
        if (step_ <= lowest)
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
        size_t to = step_ - 1;
        while (to > lowest && rateAt(fps, step_, to) < kAimFps)
            --to;
        steppingDown_ = true;
        downFrom_ = step_;
        fpsBeforeDown_ = fps;
        moveTo(to);
        return;
    }
    if (step_ + 1 == kSteps.size())
        return;
    if (step_ + 1 == failedStep_ && clock_ < holdUntil_)
        return;
    const bool room = rateAt(fps, step_, step_ + 1) >= kBudgetFps;
    if (room || clock_ - movedAt_ >= kSteadyProbe) {
        moveTo(step_ + 1);
        probing_ = true;
    }
}

void AutoRenderScale::moveTo(size_t step) {
    step_ = step;
    movedAt_ = clock_;
}

void AutoRenderScale::reset() {
    *this = AutoRenderScale();
}

}  // namespace sw::app
