// Wakes without a display: the trail a moving hull lays (spacing, speed, where on the hull, going
// ahead and astern, a restart elsewhere), how it ages out, that its memory stays bounded over a
// long run, how a paused game holds it, and the component as scene data.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/render/wake.h"
#include "support/scene_text.h"

namespace sw {
namespace {

constexpr float kDt = 0.02f;
constexpr float kStern = -3.0f;
constexpr float kBow = 4.0f;
constexpr float kLifetime = 8.0f;

// Drives a trail straight along a heading, frame by frame, as a Wake component would.
struct Drive {
    WakeTrail trail;
    Vec3 position{0.0f};
    double time = 0.0;

    void run(Vec3 velocity, Vec3 forward, float seconds, float lifetime = kLifetime) {
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) {
            position += velocity * kDt;
            time += kDt;
            trail.sample(position, forward, kStern, kBow, lifetime, time, kDt);
        }
    }
    void start() { trail.sample(position, kForward, kStern, kBow, kLifetime, time, kDt); }
};

TEST(WakeTrail, AMovingHullLaysPointsAtItsSternSpacedApart) {
    Drive d;
    d.start();
    d.run({0, 0, 10}, kForward, 3.0f);
    // 30 m of way: a point every couple of metres, none closer than the spacing.
    ASSERT_GE(d.trail.size(), 13);
    ASSERT_LE(d.trail.size(), 16);
    for (int i = 1; i < d.trail.size(); ++i) {
        const WakePoint& a = d.trail.point(i - 1);
        const WakePoint& b = d.trail.point(i);
        EXPECT_GE(glm::distance(a.position, b.position), WakeTrail::kSpacing - 1e-3f);
        EXPECT_GT(b.time, a.time) << "oldest first";
        EXPECT_TRUE(b.joined);
        EXPECT_FALSE(b.astern);
        EXPECT_NEAR(b.position.x, 0.0f, 1e-4f);
    }
    // The newest point and the live end lie at the stern, behind the hull's position.
    EXPECT_NEAR(d.trail.head().y, d.position.z + kStern, 1e-3f);
    EXPECT_LT(d.trail.point(d.trail.size() - 1).position.y, d.position.z + kStern + 1e-3f);
    EXPECT_NEAR(d.trail.speed(), 10.0f, 0.05f);
    EXPECT_NEAR(d.trail.forwardSpeed(), 10.0f, 0.05f);
    EXPECT_NEAR(d.trail.point(d.trail.size() - 1).speed, 10.0f, 0.1f);
}

TEST(WakeTrail, AHullAtRestLaysNone) {
    Drive d;
    d.start();
    d.run({0, 0, 0}, kForward, 20.0f);
    EXPECT_EQ(d.trail.size(), 0);
    EXPECT_FLOAT_EQ(d.trail.speed(), 0.0f);
}

TEST(WakeTrail, PointsAgeOutAfterTheirLifetime) {
    Drive d;
    d.start();
    d.run({0, 0, 10}, kForward, 2.0f);
    const int laid = d.trail.size();
    ASSERT_GT(laid, 5);
    // Stopped: nothing new; the old points go once they are older than the lifetime.
    d.run({0, 0, 0}, kForward, kLifetime - 2.5f);
    EXPECT_EQ(d.trail.size(), laid) << "none is old enough yet";
    d.run({0, 0, 0}, kForward, 1.0f);
    EXPECT_GT(d.trail.size(), 0);
    EXPECT_LT(d.trail.size(), laid);
    for (int i = 0; i < d.trail.size(); ++i)
        EXPECT_GE(d.trail.point(i).time, d.time - kLifetime);
    d.run({0, 0, 0}, kForward, 2.0f);
    EXPECT_EQ(d.trail.size(), 0);
}

TEST(WakeTrail, ALongFastRunKeepsItsMemoryBounded) {
    Drive d;
    d.start();
    // Ten minutes at 30 m/s, weaving, with foam that would last for ever.
    for (int minute = 0; minute < 10; ++minute) {
        const float a = static_cast<float>(minute);
        const Vec3 forward{std::sin(a), 0.0f, std::cos(a)};
        d.run(forward * 30.0f, forward, 60.0f, 1e6f);
        EXPECT_LE(d.trail.size(), WakeTrail::kCapacity);
    }
    EXPECT_EQ(d.trail.size(), WakeTrail::kCapacity);
    // What is kept is the newest stretch, still in order.
    for (int i = 1; i < d.trail.size(); ++i)
        EXPECT_GT(d.trail.point(i).time, d.trail.point(i - 1).time);
    EXPECT_NEAR(d.trail.point(d.trail.size() - 1).time, d.time, 0.2);
}

TEST(WakeTrail, GoingAsternLaysANewTrailAtTheBow) {
    Drive d;
    d.start();
    d.run({0, 0, 8}, kForward, 2.0f);
    const int ahead = d.trail.size();
    d.run({0, 0, -3}, kForward, 3.0f);
    ASSERT_TRUE(d.trail.astern());
    EXPECT_LT(d.trail.forwardSpeed(), -2.9f);
    EXPECT_NEAR(d.trail.head().y, d.position.z + kBow, 1e-3f);
    // The first point astern starts a run of its own, so no foam is drawn along the hull from
    // the old stern to the bow.
    int runs = 0;
    for (int i = 0; i < d.trail.size(); ++i)
        runs += d.trail.point(i).joined ? 0 : 1;
    EXPECT_EQ(runs, 2);
    const WakePoint& first = d.trail.point(ahead);
    EXPECT_TRUE(first.astern);
    EXPECT_FALSE(first.joined);
    EXPECT_TRUE(d.trail.point(d.trail.size() - 1).astern);
}

TEST(WakeTrail, TurningToStarboardTurnsPositive) {
    struct Case {
        const char* what;
        float degreesPerSecond;
    };
    const Case cases[] = {{"to starboard", 30.0f}, {"to port", -30.0f}, {"straight", 0.0f}};
    for (const Case& c : cases) {
        WakeTrail trail;
        double time = 0.0;
        Vec3 position{0.0f};
        for (int i = 0; i < 100; ++i) {
            const Vec3 forward =
                euler(0.0f, c.degreesPerSecond * kDt * static_cast<float>(i), 0.0f) * kForward;
            position += forward * (5.0f * kDt);
            time += kDt;
            trail.sample(position, forward, kStern, kBow, kLifetime, time, kDt);
        }
        EXPECT_NEAR(trail.turnRate(), glm::radians(c.degreesPerSecond), 0.02f) << c.what;
    }
}

TEST(WakeTrail, APauseHoldsItAndARestartElsewhereStartsAfresh) {
    Drive d;
    d.start();
    d.run({0, 0, 10}, kForward, 2.0f);
    const int laid = d.trail.size();
    const Vec2 velocity = d.trail.velocity();
    // A paused game: no frame time, however long the pause lasts.
    for (int i = 0; i < 50; ++i)
        d.trail.sample(d.position, kForward, kStern, kBow, kLifetime, d.time, 0.0f);
    EXPECT_EQ(d.trail.size(), laid);
    EXPECT_EQ(d.trail.velocity(), velocity);

    // Put back at a save point far away: no trail across the sea, and no speed from the jump.
    d.position = {200, 0, -50};
    d.time += kDt;
    d.trail.sample(d.position, kForward, kStern, kBow, kLifetime, d.time, kDt);
    EXPECT_EQ(d.trail.size(), 0);
    EXPECT_FLOAT_EQ(d.trail.speed(), 0.0f);
    EXPECT_NEAR(d.trail.position().x, 200.0f, 1e-4f);
}

class WakeScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerPlatformTypes(); }
    bool build(const std::string& text) { return test::buildSceneText(*engine, text, error); }
    Wake& wake(const std::string& path) {
        return *engine->scene().findPath(path)->getComponent<Wake>();
    }
    LogCapture log;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    LoadError error;
};

TEST_F(WakeScene, AuthoredFieldsAndBadOnesPutBack) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "Tug", "components": [{"type": "Wake", "width": 3.4, "sternOffset": -5,
            "bowOffset": 6, "intensity": 0.8, "fullSpeed": 14, "lifetime": 6}]},
        {"name": "Plain", "components": [{"type": "Wake"}]},
        {"name": "Bad", "components": [{"type": "Wake", "width": -1, "fullSpeed": -2,
            "sternOffset": 2, "bowOffset": 1}]}]})"))
        << error.message();
    const Wake& tug = wake("Tug");
    EXPECT_FLOAT_EQ(tug.width, 3.4f);
    EXPECT_FLOAT_EQ(tug.length(), 11.0f);
    EXPECT_FLOAT_EQ(tug.intensity, 0.8f);
    EXPECT_FLOAT_EQ(tug.fullSpeed, 14.0f);
    EXPECT_FLOAT_EQ(tug.lifetime, 6.0f);
    EXPECT_FLOAT_EQ(wake("Plain").length(), 6.0f);
    const Wake& bad = wake("Bad");
    EXPECT_FLOAT_EQ(bad.width, 3.0f);
    EXPECT_FLOAT_EQ(bad.fullSpeed, 10.0f);
    EXPECT_FLOAT_EQ(bad.sternOffset, -3.0f);
    EXPECT_FLOAT_EQ(bad.bowOffset, 3.0f);
    int complaints = 0;
    for (const std::string& line : log.lines())
        complaints += line.find("Wake \"Bad\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(complaints, 3);

    EXPECT_FALSE(build(R"({"objects": [{"name": "A", "components": [
        {"type": "Wake", "width": "wide"}]}]})"));
}

TEST_F(WakeScene, FollowsItsObjectAndIsListedWhileItShows) {
    ASSERT_TRUE(build(R"({"objects": [{"name": "Ship", "components": [
        {"type": "Wake", "fullSpeed": 10}]}]})"))
        << error.message();
    SceneObject& ship = *engine->scene().findPath("Ship");
    Wake& w = wake("Ship");
    for (int i = 0; i < 100; ++i) {
        ship.transform().setPosition({0, 0, 0.2f * static_cast<float>(i)});
        engine->frame(kDt);
    }
    EXPECT_NEAR(w.trail().speed(), 10.0f, 0.1f);
    EXPECT_NEAR(w.strength(), 1.0f, 0.01f);
    EXPECT_GT(w.trail().size(), 5);

    Engine other;
    EXPECT_EQ(sceneWakes(*engine).size(), 1u);
    EXPECT_TRUE(sceneWakes(other).empty()) << "another engine's wakes are not this scene's";
    // Hidden, it is not drawn; shown again, it starts a fresh trail where the hull is.
    ship.setActive(false);
    EXPECT_TRUE(sceneWakes(*engine).empty());
    ship.setActive(true);
    EXPECT_EQ(w.trail().size(), 0);
    EXPECT_EQ(sceneWakes(*engine).size(), 1u);
}

}  // namespace
}  // namespace sw
