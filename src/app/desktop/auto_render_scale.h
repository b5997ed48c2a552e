// Graphics quality Auto: the 3D render scale that holds the frame rate. It watches the frame
// rate over half-second windows: below the low mark it steps the scale down; at the high mark it
// tries one step up, and a step up that proves too slow is not tried again for a while (longer
// each time), so the scale settles instead of swinging between two steps.
#pragma once

#include <array>
#include <cstddef>

namespace sw::app {

class AutoRenderScale {
public:
    static constexpr std::array<float, 5> kSteps = {0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    static constexpr double kWindow = 0.5;     // seconds of frames per judgement
    static constexpr double kLowFps = 52.0;    // below: a step down
    static constexpr double kHighFps = 57.0;   // at or above: a step up may be tried
    static constexpr double kFirstHold = 8.0;  // seconds before a failed step is tried again
    static constexpr double kLongestHold = 120.0;

    // Adds one frame of `seconds` (the time from one frame's start to the next).
    void addFrame(double seconds);
    float scale() const { return kSteps[step_]; }
    // Starts again from the full scale with nothing learned (quality set to Auto again).
    void reset();

private:
    size_t step_ = kSteps.size() - 1;
    double windowTime_ = 0.0;
    int windowFrames_ = 0;
    double clock_ = 0.0;
    // The step above which proved too slow, and until when it is not tried again.
    size_t failedStep_ = kSteps.size();
    double holdUntil_ = 0.0;
    double hold_ = kFirstHold;
    bool probing_ = false;  // the last change was a step up, not yet judged
};

}  // namespace sw::app
