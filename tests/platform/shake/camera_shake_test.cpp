// The camera shake: layered over the camera's own pose, never left in it, decaying to nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/type_registry.h"
#include "platform/shake/camera_shake.h"
#include "platform/shake/shake_types.h"

namespace sw {
namespace {

// Frame counts below turn into seconds through this step: 30 frames are 0.5 s.
constexpr float kDt = 1.0f / 60.0f;

// Places the camera every after-frame update the way a smoothing follow camera does: from where
// the camera is now toward a point behind a moving anchor. Any shake left in the pose would feed
// into the next frame's smoothing and drift the camera.
class Follow : public Component {
public:
    std::vector<Vec3> seen;  // where the camera was when the follow read it
    void lateUpdate() override {
        const Vec3 now = transform().position();
        seen.push_back(now);
        // The anchor moves by a fixed step per call, so two rigs run for the same number of frames
        // follow the same path.
        anchor_ += Vec3(0.3f, 0.0f, 0.1f);
        // The weight is 5/60, about 0.083, so roughly 92% of the position just read carries into
        // the next one. An offset left in the pose would therefore linger for many frames and show
        // up in the later entries of seen.
        transform().setPosition(lerp(now, anchor_ + Vec3(0, 3, -10), 5.0f * kDt));
        transform().lookAt(anchor_);
    }

private:
    Vec3 anchor_{0.0f};
};

// Remembers where its object was during each frame update.
class Watch : public Component {
public:
    std::vector<Vec3> seen;
    void update() override { seen.push_back(transform().localPosition()); }
};

// A camera with both components, added in either order. The members are initialised before the
// constructor's body runs, in the order they are declared, so engine must stay above camera, which
// is created in its scene.
struct Rig {
    explicit Rig(bool followFirst) {
        if (followFirst)
            follow = &camera.addComponent<Follow>();
        shake = &camera.addComponent<CameraShake>();
        if (!followFirst)
            follow = &camera.addComponent<Follow>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }
    Engine engine;
    SceneObject& camera = engine.scene().create("Camera");
    Follow* follow = nullptr;
    CameraShake* shake = nullptr;
};

class DuringAFollow : public ::testing::TestWithParam<bool> {};

// Two rigs run in step and differ only in that one is shaken. The calm one supplies the expected
// values, so the follow's own arithmetic need not be repeated here.
TEST_P(DuringAFollow, TheFollowNeverSeesTheShakeWhateverTheOrderOfTheirUpdates) {
    Rig shaken(GetParam()), calm(GetParam());
    shaken.frames(10);
    calm.frames(10);
    shaken.shake->shake();
    bool moved = false;
    // 40 frames are about 0.67 s, which must outlast the default duration, since the shake is
    // expected to be over afterwards. A longer default needs more frames here.
    for (int i = 0; i < 40; ++i) {
        shaken.frames(1);
        calm.frames(1);
        // Latched over the whole run, because the final poses must be equal and cannot show that a
        // shake took place. Without it the test would also pass for a shake that does nothing.
        moved = moved || shaken.camera.transform().position() != calm.camera.transform().position();
    }
    EXPECT_TRUE(moved) << "the shake never showed";
    EXPECT_FALSE(shaken.shake->isShaking());
    EXPECT_EQ(shaken.follow->seen, calm.follow->seen);  // bit for bit, every frame
    EXPECT_EQ(shaken.camera.transform().position(), calm.camera.transform().position());
    EXPECT_EQ(shaken.camera.transform().rotation(), calm.camera.transform().rotation());
}

INSTANTIATE_TEST_SUITE_P(Orders, DuringAFollow, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "FollowFirst" : "ShakeFirst");
});

// A camera that nothing else moves, so any departure from own comes from the shake.
class StillCamera : public ::testing::Test {
protected:
    StillCamera() {
        // Under a turned, scaled parent, so that the offset must be worked out in world terms.
        SceneObject& mount = engine.scene().create("Mount");
        mount.transform().setLocalPosition(Vec3(5, 2, -3));
        mount.transform().setLocalRotation(euler(10, 70, 0));
        // With a scale of 2, an offset written straight into the local position would come out
        // twice as large in the world and break the strength limits checked below.
        mount.transform().setLocalScale(Vec3(2.0f));
        camera.setParent(&mount, false);
        camera.transform().setLocalPosition(Vec3(0.25f, 1.5f, -4.0f));
        camera.transform().setLocalRotation(euler(15, -30, 5));
        // Kept in local terms and taken before any shake, as the pose every shake has to return
        // to.
        own = camera.transform().localPose();
        engine.frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kDt);
    }

    Engine engine;
    // Uses engine, and shake uses camera, so these three must keep their order of declaration.
    SceneObject& camera = engine.scene().create("Camera");
    CameraShake& shake = camera.addComponent<CameraShake>();
    Pose own;
};

TEST_F(StillCamera, ShakesAcrossTheViewWithinItsDecayingStrengthAndEndsExactlyAtItsOwnPose) {
    shake.setStrength(0.5f);
    shake.setDuration(0.5f);
    const Vec3 ownWorld = camera.transform().position();
    shake.shake();
    // Starts at the full 0.5, so the first frame's strength is held to that limit as well.
    float previous = shake.strength();
    int shakenFrames = 0;
    while (shake.isShaking()) {
        frames(1);
        // Ends the test if the shake never finishes, instead of looping for ever.
        ASSERT_LT(++shakenFrames, 100);
        const float now = shake.currentStrength();
        EXPECT_LE(now, previous);
        previous = now;
        // The offset is measured in the world and split along the camera's own axes: nothing along
        // forward, and at most the current strength along right and up separately. A diagonal
        // offset may therefore be longer than the strength.
        const Vec3 offset = camera.transform().position() - ownWorld;
        EXPECT_NEAR(glm::dot(offset, camera.transform().forward()), 0.0f, 1e-4f);
        EXPECT_LE(std::abs(glm::dot(offset, camera.transform().right())), now + 1e-5f);
        EXPECT_LE(std::abs(glm::dot(offset, camera.transform().up())), now + 1e-5f);
    }
    EXPECT_NEAR(shakenFrames, 30, 1);  // 0.5 s at 60 frames a second
    EXPECT_EQ(shake.currentStrength(), 0.0f);
    // Compared exactly: the pose has to be restored, not merely approached within rounding.
    EXPECT_EQ(camera.transform().localPosition(), own.position);
    EXPECT_EQ(camera.transform().localRotation(), own.rotation);
    frames(5);
    EXPECT_EQ(camera.transform().localPosition(), own.position);
}

// The expected values fit the square of the remaining share, with progress held to 0..1: at 0.5 it
// is 0.5 squared, 0.25, and at 0.9 it is 0.1 squared, 0.01.
TEST_F(StillCamera, TheFalloffEasesFromFullToNothingOverTheDuration) {
    struct Case {
        float progress, falloff;
    };
    for (const Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.5f, 0.25f}, Case{0.9f, 0.01f},
                         Case{1.0f, 0.0f}, Case{2.0f, 0.0f}})
        EXPECT_NEAR(CameraShake::falloff(c.progress), c.falloff, 1e-6f) << c.progress;
    shake.setDuration(0.4f);
    // The falloff is still 1 at time 0, so this zero has to come from the motion itself and not
    // from the decay.
    EXPECT_EQ(shake.offsetAt(0.0f), Vec3(0.0f));  // starts from rest, no jump
    EXPECT_EQ(shake.offsetAt(0.4f), Vec3(0.0f));
    EXPECT_EQ(shake.offsetAt(1.0f), Vec3(0.0f));
}

TEST_F(StillCamera, ShakingAgainStartsOver) {
    shake.setDuration(0.4f);
    shake.shake();
    frames(18);  // 0.3 s
    shake.shake();
    // 0.6 s after the first call but only 0.3 s after the second, so a shake of 0.4 s is still
    // running only if the second call restarted the clock.
    frames(18);
    EXPECT_TRUE(shake.isShaking());
    EXPECT_GT(shake.currentStrength(), 0.0f);
    // Brings the second shake to 26 frames, about 0.43 s, just past its 0.4 s.
    frames(8);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(camera.transform().localPosition(), own.position);
}

TEST_F(StillCamera, APoseSetBetweenFramesIsKeptAndDisablingPutsTheCameraBackAtOnce) {
    Watch& watch = camera.addComponent<Watch>();
    shake.shake();
    frames(3);
    ASSERT_NE(camera.transform().localPosition(), own.position);
    // Replaces a pose that had an offset in it. The new value must count as the camera's own:
    // taking the old offset off it would give the watch something other than 7, 7, 7.
    camera.transform().setLocalPosition(Vec3(7, 7, 7));  // placed by code outside the frame
    frames(1);
    EXPECT_EQ(watch.seen.back(), Vec3(7, 7, 7));

    // Checked without another frame, so disabling itself has to take the offset out. The camera
    // returns to the pose set last, not to the one it had when the shake began.
    shake.setEnabled(false);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(7, 7, 7));
    EXPECT_FALSE(shake.isShaking());
    frames(2);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(7, 7, 7));
}

TEST(CameraShakeData, SettingsAreAuthoredAndBadOnesAreRefusedAtTheShake) {
    // Has to come before the lookup and the scene text, which both find the component by its type
    // name.
    registerShakeTypes();
    const TypeInfo* type = TypeRegistry::find("CameraShake");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->op("Shake"), nullptr);

    Engine engine;
    SceneBuilder b(engine.scenes().templates(), "camera.json");
    ASSERT_TRUE(b.parseText(R"({"objects": [{"name": "Camera", "components": [
        {"type": "CameraShake", "strength": 0.5, "duration": 0, "frequency": 9}]}]})") &&
                b.buildAll())
        << b.error().message();
    engine.scene().adopt(b.take());
    CameraShake* s = engine.scene().find("Camera")->getComponent<CameraShake>();
    EXPECT_EQ(s->strength(), 0.5f);
    EXPECT_EQ(s->duration(), 0.0f);
    EXPECT_EQ(s->frequency(), 9.0f);
    // A duration of 0 loads unchanged, as checked above. It is refused only when a shake is asked
    // for, with a log line that names the object.
    LogCapture log;
    s->shake();
    EXPECT_FALSE(s->isShaking());
    EXPECT_TRUE(log.hasLine(
        "CameraShake on \"Camera\": needs a duration and a frequency above 0 and a strength of 0 "
        "or more; no shake"));
}

}  // namespace
}  // namespace sw
