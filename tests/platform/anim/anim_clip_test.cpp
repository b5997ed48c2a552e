// Clips: keys interpolate linearly per channel, hold before and after, loop when asked.
#include <gtest/gtest.h>

#include <optional>

#include "platform/anim/anim_clip.h"

namespace sw {
namespace {

// Leaves gaps on purpose: position has keys at 0, 1 and 4 s, rotation at 0, 2 and 4 s, so sampling
// one channel has to skip over keys that belong to the other alone.
AnimClip clip(bool loop) {
    AnimClip c;
    c.loop = loop;
    c.keys = {{0.0f, Vec3(0, 0, 0), Vec3(0, 0, 0)},
              {1.0f, Vec3(2, 0, 0), std::nullopt},
              {2.0f, std::nullopt, Vec3(0, 270, 0)},
              {4.0f, Vec3(2, 4, 0), Vec3(0, 270, 90)}};
    return c;
}

struct SampleCase {
    float time;
    bool loop;
    Vec3 position;
    Vec3 rotation;
};

class ClipSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSample, InterpolatesEachChannelBetweenItsOwnKeys) {
    const SampleCase c = GetParam();
    const AnimPose pose = clip(c.loop).sample(c.time);
    // Both channels are optional, so this has to stop the test before the loop dereferences them.
    ASSERT_TRUE(pose.position && pose.rotation);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR((*pose.position)[i], c.position[i], 1e-4f) << "position " << i;
        EXPECT_NEAR((*pose.rotation)[i], c.rotation[i], 1e-3f) << "rotation " << i;
    }
}

// At 2.5 s position lies between its keys at 1 and 4: y = 4 * 1.5 / 3 = 2. Rotation lies between 2
// and 4: z = 90 * 0.5 / 2 = 22.5. When looping, 9 s wraps to 1 s in the 4 s clip.
INSTANTIATE_TEST_SUITE_P(
    Times, ClipSample,
    ::testing::Values(SampleCase{-1.0f, false, {0, 0, 0}, {0, 0, 0}},  // held before the start
                      SampleCase{0.5f, false, {1, 0, 0}, {0, 67.5f, 0}},
                      // Euler angles turn the way they were authored: 0 → 270 passes 135.
                      SampleCase{1.0f, false, {2, 0, 0}, {0, 135, 0}},
                      SampleCase{2.5f, false, {2, 2, 0}, {0, 270, 22.5f}},
                      SampleCase{4.0f, false, {2, 4, 0}, {0, 270, 90}},
                      SampleCase{9.0f, false, {2, 4, 0}, {0, 270, 90}},  // held at the end
                      SampleCase{4.0f, true, {0, 0, 0}, {0, 0, 0}},      // a loop starts over
                      SampleCase{9.0f, true, {2, 0, 0}, {0, 135, 0}}));

TEST(AnimClip, LengthIsTheLastKeyAndUndrivenChannelsStayUnset) {
    AnimClip c;
    EXPECT_EQ(c.length(), 0.0f);
    EXPECT_FALSE(c.sample(1.0f).position);
    c.keys = {{0.5f, std::nullopt, Vec3(0, 0, 10)}, {3.0f, std::nullopt, Vec3(0, 0, 20)}};
    EXPECT_EQ(c.length(), 3.0f);
    const AnimPose pose = c.sample(1.75f);
    EXPECT_FALSE(pose.position);
    ASSERT_TRUE(pose.rotation);
    EXPECT_NEAR(pose.rotation->z, 15.0f, 1e-4f);
}

}  // namespace
}  // namespace sw
