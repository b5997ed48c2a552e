// Graphics quality Auto: the 3D render scale that holds the frame budget of 60 frames a second.
// It judges the frame rate over half-second windows. A window under the budget steps the scale
// down, as many steps at once as the frame rate says are needed (taking the drawing's cost as
// its pixel count, which a smaller scale never undercuts). A step up is taken when that same
// reckoning says the budget still holds at the next step, or, as a probe, after a long steady
// stretch at one step (a display that holds frames back to its refresh shows no room to spare).
// A step up that proves too slow is not tried again for a while, longer each time, so the scale
// settles instead of swinging between two steps. A step down that proves no faster is undone
// (the frame is bound by work that does not shrink with the pixels, as on a rasteriser with many
// cores), and the steps below are left alone for a while, longer each time. A lone long frame (a
// scene loading, the first frame building its shaders) says nothing about what drawing costs and is
// left out; a run of them is a slow machine and counts.
#pragma once

#include <array>
#include <cstddef>

namespace sw::app {

class AutoRenderScale {
public:
    static constexpr std::array<float, 5> kSteps = {0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
    static constexpr double kWindow = 0.5;  // seconds of frames per judgement
    static constexpr double kBudgetFps = 60.0;
    // Below: the budget is missed. A little under it, so that a display refreshing at 59.94 Hz
    // and the timer's jitter do not count as a miss.
    static constexpr double kLowFps = 59.0;
    // A step down aims this high, so that a window's ups and downs stay above the budget.
    static constexpr double kAimFps = 63.0;
    static constexpr double kSteadyProbe = 30.0;  // seconds at one step before a probe up
    static constexpr double kFirstHold = 8.0;     // seconds before a failed step is tried again
    static constexpr double kLongestHold = 120.0;
    // Seconds: a frame longer than this right after a shorter one is left out of the judgement.
    static constexpr double kLongFrame = 0.25;
    // A step down is kept only if it raised the frame rate by this much.
    static constexpr double kGainNeeded = 1.05;

    // Adds one frame of `seconds` (the time from one frame's start to the next).
    void addFrame(double seconds);
    float scale() const { return kSteps[step_]; }
    // Starts again from the full scale with nothing learned (quality set to Auto again).
    void reset();

private:
    void judge(double fps);
    void moveTo(size_t step);

    size_t step_ = kSteps.size() - 1;
    double lastFrame_ = 0.0;  // seconds, the frame before
    bool leftOut_ = false;    // a long frame was left out of the window now running
    double windowTime_ = 0.0;
    int windowFrames_ = 0;
    double clock_ = 0.0;
    double movedAt_ = 0.0;  // when the scale last changed
    // The step above which proved too slow, and until when it is not tried again.
    size_t failedStep_ = kSteps.size();
    double holdUntil_ = 0.0;
    double hold_ = kFirstHold;
    bool probing_ = false;  // the last change was a step up, not yet judged
    // The last change was a step down from `downFrom_`, where the frame rate was `fpsBeforeDown_`,
    // not yet judged.
    bool steppingDown_ = false;
    size_t downFrom_ = 0;
    double fpsBeforeDown_ = 0.0;
    // The lowest step allowed until `floorUntil_`, after a step down below it bought nothing.
    size_t floorStep_ = 0;
    double floorUntil_ = 0.0;
    double floorHold_ = kFirstHold;
};

}  // namespace sw::app
