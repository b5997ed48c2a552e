// Graphics quality Auto: the render scale steps down, as far as needed, while the frame budget is
// missed, steps up where the budget would still hold or after a long steady stretch, and leaves
// a step up that proved too slow alone for a while, longer each time.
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
        {"never below the lowest step", {{16, 0.5, 0.5f}, {16, 5.0, 0.5f}}},
        {"just over the low mark holds, with no room above",
         {{58.5, 0.6, 0.875f}, {59.5, 2.0, 0.875f}}},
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
        {"a slowdown that was no step up holds nothing back",
         {{32, 0.5, 0.625f}, {16, 0.5, 0.5f}, {128, 0.5, 0.625f}, {128, 0.5, 0.75f}}},
        {"30 s steady without room probes a step up, which stays while it holds",
         {{32, 0.5, 0.625f}, {64, 29.5, 0.625f}, {64, 0.5, 0.75f}, {64, 10.0, 0.75f}}},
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
