// Graphics quality Auto: the render scale steps down, as far as needed, while the frame budget is
// missed, steps up where the budget would still hold or after a long steady stretch, and leaves
// a step up that proved too slow alone for a while, longer each time; a step down that gains
// nothing is undone, and a lone long frame does not count.
#include "app/desktop/auto_render_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sw::app {
namespace {

// A stretch of steady frames and the scale expected once it has passed.
struct Stretch {
    double fps;
    double seconds;
    float scale;
};

struct Course {
    const char* what;
    std::vector<Stretch> stretches;
};

void play(AutoRenderScale& autoScale, const Stretch& s) {
    const long frames = std::lround(s.fps * s.seconds);
    for (long i = 0; i < frames; ++i)
        autoScale.addFrame(1.0 / s.fps);
}

// Frame rates of powers of two give frame times that add up exactly, so the half-second windows
// and the holds end where the table says.
TEST(AutoRenderScale, HoldsTheBudgetAndBacksOffAFailedStepUp) {
    const Course courses[] = {
        {"starts at the full scale and keeps it while the budget holds", {{64, 2.0, 1.0f}}},
        {"far under the budget steps down as far as the frame rate says, at once",
         {{32, 0.5, 0.625f}}},
        {"a little under the budget steps down one step", {{58.5, 0.6, 0.875f}}},
        {"never below the lowest step, where it gains", {{16, 0.5, 0.5f}, {32, 5.0, 0.5f}}},
        {"over the low mark holds, with no room above", {{58.5, 0.6, 0.875f}, {64, 2.0, 0.875f}}},
        {"room at the next step steps up, one step a window",
         {{16, 0.5, 0.5f}, {128, 0.5, 0.625f}, {128, 0.5, 0.75f}, {64, 2.0, 0.75f}}},
        {"a step up that proves slow is held off 8 s, then 16 s",
         {{16, 0.5, 0.5f},
          {128, 0.5, 0.625f},
          {32, 0.5, 0.5f},  // failed at 1.5 s: not again before 9.5 s
          {128, 7.5, 0.5f},
          {128, 0.5, 0.625f},
          {32, 0.5, 0.5f},  // failed again at 10 s: not before 26 s
          {128, 15.5, 0.5f},
          {128, 0.5, 0.625f}}},
        {"a miss after a step down that was no step up holds nothing back",
         {{32, 0.5, 0.625f}, {48, 0.52, 0.5f}, {128, 0.5, 0.625f}, {128, 0.5, 0.75f}}},
        {"a step down that gains too little is undone, even within the budget",
         {{58.5, 0.6, 0.875f}, {60, 0.5, 1.0f}}},
        {"a step down that gains nothing is undone, and no lower for 8 s, then 16 s",
         {{32, 0.5, 0.625f},
          {32, 0.5, 1.0f},  // undone at 1 s: no lower before 9 s
          {32, 7.5, 1.0f},
          {32, 0.5, 0.625f},
          {32, 0.5, 1.0f},  // undone again at 9.5 s: no lower before 25.5 s
          {32, 15.5, 1.0f},
          {32, 0.5, 0.625f}}},
        {"30 s steady without room probes a step up, which stays while it holds",
         {{32, 0.5, 0.625f}, {64, 29.5, 0.625f}, {64, 0.5, 0.75f}, {64, 10.0, 0.75f}}},
        {"a lone long frame (a load) is left out",
         {{64, 1.0, 1.0f}, {2, 0.5, 1.0f}, {64, 1.0, 1.0f}, {2, 0.5, 1.0f}, {64, 1.0, 1.0f}}},
        {"so is the first frame of all", {{2, 0.5, 1.0f}, {64, 1.0, 1.0f}}},
        {"a run of long frames is a slow machine", {{64, 1.0, 1.0f}, {2, 1.0, 0.5f}}},
        {"a second long frame in one window counts",
         {{64, 0.25, 1.0f}, {2, 0.5, 1.0f}, {64, 0.125, 1.0f}, {2, 0.5, 0.625f}}},
    };
    for (const Course& run : courses) {
        SCOPED_TRACE(run.what);
        AutoRenderScale autoScale;
        for (size_t i = 0; i < run.stretches.size(); ++i) {
            play(autoScale, run.stretches[i]);
            EXPECT_EQ(autoScale.scale(), run.stretches[i].scale) << "after stretch " << i;
        }
    }
}

TEST(AutoRenderScale, ResetForgetsTheScaleAndTheHold) {
    AutoRenderScale autoScale;
    for (const Stretch& s :
         {Stretch{16, 0.5, 0.5f}, Stretch{128, 0.5, 0.625f}, Stretch{32, 0.5, 0.5f}})
        play(autoScale, s);
    autoScale.reset();
    EXPECT_EQ(autoScale.scale(), 1.0f);
    play(autoScale, {16, 0.5, 0.5f});
    play(autoScale, {128, 0.5, 0.625f});
    EXPECT_EQ(autoScale.scale(), 0.625f) << "the step up is tried again at once";
}

}  // namespace
}  // namespace sw::app
