// Effect components as scene data and as clocks: a play starts when the object shows (or Play is
// bound), its age runs in game time (a paused game holds it), one-shots end and loops start over,
// hiding stops it, and bad data is refused or corrected with a log line. No display needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/render/particle_effect.h"
#include "support/scene_text.h"

namespace sw {
namespace {

// Seconds per frame. The times in the tests below are multiples of it, so each falls on a whole
// frame.
constexpr float kFrame = 0.1f;

class EffectScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerPlatformTypes(); }
    bool build(const std::string& text) { return test::buildSceneText(*engine, text, error); }
    // Dereferenced unchecked: the path must exist in the scene just built.
    SceneObject& object(const std::string& path) { return *engine->scene().findPath(path); }
    ParticleEffect& effect(const std::string& path) {
        return *object(path).getComponent<ParticleEffect>();
    }
    // At time scale 1, run(5) moves game time on by 0.5 seconds.
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->frame(kFrame);
    }
    // Compares addresses, so it finds this very component and not one with equal fields.
    bool listed(const ParticleEffect& e) const {
        const auto& live = ParticleEffect::enabledEffects();
        return std::find(live.begin(), live.end(), &e) != live.end();
    }
    // Declared before the engine, so it is constructed first and destroyed after it, and is there
    // for the engine's whole life.
    LogCapture log;
    // Held by pointer so that a test can swap in a fresh engine halfway through.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    LoadError error;
};

TEST_F(EffectScene, AuthoredFieldsAndTheKindsByName) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "Fire", "scale": [0.5, 2, 1], "components": [{"type": "ParticleEffect",
            "kind": "fire", "scale": 1.5, "tint": "#FF8000"}]},
        {"name": "Burst", "components": [{"type": "ParticleEffect", "kind": "firework",
            "duration": 3, "loop": true}]},
        {"name": "Spray", "components": [{"type": "ParticleEffect", "kind": "splash",
            "playOnEnable": false}]},
        {"name": "Plain", "components": [{"type": "ParticleEffect"}]}]})"))
        << error.message();
    // Its object is scaled by 0.5, 2 and 1; the largest, 2, times the effect's own 1.5 gives the
    // world size of 3.
    ParticleEffect& fire = effect("Fire");
    EXPECT_EQ(fire.kind, ParticleEffect::Kind::Fire);
    EXPECT_NEAR(fire.tint.g, 0x80 / 255.0f, 1e-6f);
    // The effect grows with the largest of its object's scale factors.
    EXPECT_FLOAT_EQ(fire.worldSize(), 3.0f);
    EXPECT_EQ(effect("Burst").kind, ParticleEffect::Kind::Firework);
    // An authored duration takes the place of the kind's natural length.
    EXPECT_FLOAT_EQ(effect("Burst").playLength(), 3.0f);
    EXPECT_TRUE(effect("Burst").loop);
    EXPECT_EQ(effect("Spray").kind, ParticleEffect::Kind::Splash);
    EXPECT_FALSE(effect("Spray").isPlaying()) << "it waits for Play";
    // With no fields given, an effect is a fire of size 1 that plays as soon as it is enabled.
    ParticleEffect& plain = effect("Plain");
    EXPECT_EQ(plain.kind, ParticleEffect::Kind::Fire);
    EXPECT_FLOAT_EQ(plain.worldSize(), 1.0f);
    EXPECT_TRUE(plain.isPlaying());
    // Both are fires, so the seed has to depend on more than the kind.
    EXPECT_NE(fire.seed(), plain.seed()) << "effects in different places scatter differently";
}

TEST_F(EffectScene, BadEffectDataIsRefusedOrCorrected) {
    EXPECT_FALSE(build(R"({"objects": [{"name": "A", "components": [
        {"type": "ParticleEffect", "kind": "smoke"}]}]})"));
    EXPECT_EQ(error.place, "objects[0].components[0].kind");
    EXPECT_NE(error.message().find("unknown effect kind \"smoke\""), std::string::npos)
        << error.message();
    // Kinds are given by name only; a number is refused, not taken as an index.
    EXPECT_FALSE(build(R"({"objects": [{"name": "A", "components": [
        {"type": "ParticleEffect", "kind": 2}]}]})"));
    EXPECT_NE(error.message().find("expected an effect kind"), std::string::npos)
        << error.message();

    // Bad numbers, unlike a bad kind, still load: the scale of -2 becomes 1 and the duration of -1
    // gives way to the natural length.
    ASSERT_TRUE(build(R"({"objects": [{"name": "Bad", "components": [
        {"type": "ParticleEffect", "kind": "blast", "scale": -2, "duration": -1}]}]})"))
        << error.message();
    EXPECT_FLOAT_EQ(effect("Bad").scale, 1.0f);
    EXPECT_FLOAT_EQ(effect("Bad").playLength(),
                    ParticleEffect::naturalDuration(ParticleEffect::Kind::Blast));
    // Counts only lines naming this component on this object, one for each corrected field. The
    // refused scenes above used object "A", so they cannot add to it.
    int complaints = 0;
    for (const std::string& line : log.lines())
        complaints += line.find("ParticleEffect \"Bad\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(complaints, 2);
}

TEST_F(EffectScene, PlaysFromWhenItsObjectShowsInGameTime) {
    ASSERT_TRUE(build(R"({"objects": [{"name": "Ship", "children": [
        {"name": "Fire1", "active": false, "components": [
            {"type": "ParticleEffect", "kind": "fire"}]}]}]})"))
        << error.message();
    ParticleEffect& fire = effect("Ship/Fire1");
    // Half a second passes while hidden, so a play wrongly counted from loading would show up in
    // the start time and age below.
    run(5);
    EXPECT_FALSE(fire.isPlaying()) << "hidden objects show no effect";
    EXPECT_FALSE(listed(fire));

    // What the crash rules do: show the fire.
    object("Ship/Fire1").setActive(true);
    EXPECT_TRUE(listed(fire));
    EXPECT_NEAR(fire.startTime(), engine->time().time(), 1e-9);
    run(3);
    EXPECT_NEAR(fire.age(), 3 * kFrame, 1e-4f);
    // A paused game holds the effect still; a fire has no end of its own.
    engine->time().setTimeScale(0.0f);
    // Four frames at time scale 0 add nothing, so the age stays at 0.3.
    run(4);
    EXPECT_NEAR(fire.age(), 3 * kFrame, 1e-4f);
    engine->time().setTimeScale(1.0f);
    // Ten more seconds of game time.
    run(100);
    EXPECT_TRUE(fire.isPlaying());

    // Hiding the ship stops it; showing it again starts a fresh play.
    object("Ship").setActive(false);
    // Only the parent is switched off, yet the child's effect stops and leaves the enabled list at
    // once, with no frame run.
    EXPECT_FALSE(fire.isPlaying());
    EXPECT_FALSE(listed(fire));
    run(2);
    object("Ship").setActive(true);
    // One frame gives an age of 0.1: neither the ten seconds of the earlier play nor the two
    // hidden frames are carried over.
    run(1);
    EXPECT_NEAR(fire.age(), kFrame, 1e-4f);
}

TEST_F(EffectScene, OneShotsEndLoopsStartOverAndPlayRestarts) {
    struct Case {
        const char* what;
        const char* component;
        float at;   // seconds after it started
        float age;  // negative: not playing
    };
    // A looping age starts again at each play length: 2.5 seconds into a loop of 2 reads 0.5.
    // Without a loop, passing the length ends the play, even for a fire once it is given a
    // duration.
    const Case cases[] = {
        {"a blast within its length", R"({"type": "ParticleEffect", "kind": "blast"})", 1.0f, 1.0f},
        {"a blast past its length", R"({"type": "ParticleEffect", "kind": "blast"})", 1.3f, -1.0f},
        {"a looping sparkle", R"({"type": "ParticleEffect", "kind": "sparkle", "loop": true})",
         1.0f, 0.2f},
        {"a fire of limited duration", R"({"type": "ParticleEffect", "duration": 0.5})", 0.6f,
         -1.0f},
        {"a sparkle with a pause between plays",
         R"({"type": "ParticleEffect", "kind": "sparkle", "duration": 2, "loop": true})", 2.5f,
         0.5f},
        {"a splash within its length", R"({"type": "ParticleEffect", "kind": "splash"})", 0.9f,
         0.9f},
    };
    for (const Case& c : cases) {
        // A fresh engine for each case, so that "E" is the only object and its play starts with
        // the first frame run. References into the previous engine are dead from here on.
        engine = std::make_unique<Engine>();
        ASSERT_TRUE(build(std::string(R"({"objects": [{"name": "E", "components": [)") +
                          c.component + "]}]}"))
            << error.message();
        ParticleEffect& e = effect("E");
        // Rounded, not truncated: 1.3 / 0.1 in floats may land just under 13, and a plain cast
        // would then lose a frame.
        run(static_cast<int>(std::lround(c.at / kFrame)));
        if (c.age < 0.0f) {
            EXPECT_FALSE(e.isPlaying()) << c.what;
            // An ended play reports a negative age; it does not stay at its full length.
            EXPECT_LT(e.age(), 0.0f) << c.what;
        } else {
            EXPECT_NEAR(e.age(), c.age, 1e-3f) << c.what;
        }
    }
    // Play starts over from now, ended or not; Stop ends it.
    ParticleEffect& spray = effect("E");
    // This is the splash of the last case, already 0.9 seconds in. After play and two frames its
    // age is 0.2, not 1.1.
    spray.play();
    run(2);
    EXPECT_NEAR(spray.age(), 2 * kFrame, 1e-4f);
    spray.stop();
    // Stop takes effect at once, without waiting for a frame.
    EXPECT_FALSE(spray.isPlaying());
}

}  // namespace
}  // namespace sw
