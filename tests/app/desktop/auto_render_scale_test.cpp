// Graphics quality Auto: the render scale steps down while the frame rate is low, tries a step up
// while it is high, and leaves a step up that proved too slow alone for a while, longer each time.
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

// 32 and 64 fps give frame times that add up exactly, so the half-second windows and the holds
// end where the table says.
TEST(AutoRenderScale, StepsWithTheFrameRateAndBacksOffAFailedStepUp) {
    const Course courses[] = {
        {"starts at the full scale", {{64, 2.0, 1.0f}}},
        {"one step down per slow window, never below the lowest",
         {{32, 0.5, 0.875f}, {32, 1.0, 0.625f}, {32, 5.0, 0.5f}}},
        {"just below the low mark steps down", {{51.5, 0.6, 0.875f}}},
        {"between the marks holds", {{32, 0.5, 0.875f}, {52.5, 0.6, 0.875f}, {56.5, 0.6, 0.875f}}},
        {"at the high mark a step up is tried", {{32, 0.5, 0.875f}, {57.5, 0.6, 1.0f}}},
        {"a slowdown that was no step up holds nothing back",
         {{32, 1.0, 0.75f}, {64, 0.5, 0.875f}, {64, 0.5, 1.0f}}},
        {"a step up that proves slow is held off 8 s, then 16 s",
         {{32, 0.5, 0.875f},
          {64, 0.5, 1.0f},
          {32, 0.5, 0.875f},  // failed at 1.5 s: not again before 9.5 s
          {64, 7.5, 0.875f},
          {64, 0.5, 1.0f},
          {32, 0.5, 0.875f},  // failed again at 10 s: not before 26 s
          {64, 15.5, 0.875f},
          {64, 0.5, 1.0f}}},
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
         {Stretch{32, 0.5, 0.875f}, Stretch{64, 0.5, 1.0f}, Stretch{32, 0.5, 0.875f}})
        play(autoScale, s);
    autoScale.reset();
    EXPECT_EQ(autoScale.scale(), 1.0f);
    play(autoScale, {32, 0.5, 0.875f});
    play(autoScale, {64, 0.5, 1.0f});
    EXPECT_EQ(autoScale.scale(), 1.0f) << "the step up is tried again at once";
}

}  // namespace
}  // namespace sw::app
