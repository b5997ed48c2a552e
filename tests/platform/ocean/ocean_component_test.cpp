// The ocean as a scene component: built from the values authored on its object, moved on to the
// game time every frame (and not while the game is paused), switched off with its component,
// and found through its shared instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ocean/ocean_component.h"
#include "platform/platform_types.h"

namespace sw {
namespace {

// Loads fixture scenes or adds ocean components in code, runs frames of 0.02 s and compares each
// ocean's simulation with the engine's clock. The platform types are registered before the engine
// is made and asked to load a scene. Simulation time is compared exactly with game time, so the
// helper narrows the clock to float first.
class OceanScene : public testing::Test {
protected:
    OceanScene() {
        registerPlatformTypes();
        EngineOptions o;
        o.assets.addRoot(SEAWARD_FIXTURES "/ocean");
        engine = std::make_unique<Engine>(std::move(o));
    }
    void open(const std::string& scene) {
        // ASSERT_TRUE returns from the function it stands in, which must therefore return void.
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(0.02f);
    }
    float now() const { return static_cast<float>(engine->time().time()); }
    static bool sameField(const OceanSimulation& a, const OceanSimulation& b) {
        size_t count = static_cast<size_t>(a.gridSize()) * a.gridSize();
        // The sizes are compared first: count comes from a, and with a smaller b the comparisons
        // below would read past its end.
        return a.gridSize() == b.gridSize() &&
               std::equal(a.heights(), a.heights() + count, b.heights()) &&
               std::equal(a.displacementsX(), a.displacementsX() + count, b.displacementsX());
    }

    // Declared before the engine, so it exists before the engine is made and is destroyed after
    // it.
    LogCapture log;
    std::unique_ptr<Engine> engine;
};

TEST_F(OceanScene, AuthoredValuesMakeTheSea) {
    open("Sea");
    OceanComponent* ocean = OceanComponent::instance();
    ASSERT_NE(ocean, nullptr);
    const OceanSettings& s = ocean->simulation().settings();
    EXPECT_EQ(s.gridSize, 32);
    EXPECT_EQ(s.tileSize, 64.0f);
    EXPECT_EQ(s.windSpeed, 9.0f);
    EXPECT_EQ(s.amplitudeScale, 1.5f);
    EXPECT_EQ(s.choppyScale, 0.7f);
    EXPECT_EQ(s.seed, 11u);
    EXPECT_FALSE(ocean->simulation().samplingEnabled());
    EXPECT_TRUE(ocean->simulation().enabled());
    // The wind's direction counts, not its length.
    EXPECT_NEAR(ocean->simulation().wind().x, 0.0f, 1e-6f);
    // The direction is scaled to the wind speed, so the length is 9 whatever length was authored.
    EXPECT_NEAR(ocean->simulation().wind().y, 9.0f, 1e-5f);

    frames(20);
    // The reference jumps to the current time in one update while the scene's sea got there over
    // many frames. Equal fields show that the sea depends on its settings and the time, not on the
    // steps taken.
    OceanSimulation reference(ocean->settings());
    reference.update(now());
    EXPECT_TRUE(sameField(ocean->simulation(), reference));
}

TEST_F(OceanScene, DamagedValuesAreCorrectedWithALogLine) {
    open("RoughData");
    const int n = OceanComponent::instance()->simulation().gridSize();
    // Zero for a power of two: 32 & 31 is 0, whereas the 100 named in the log line would give 100
    // & 99 = 96.
    EXPECT_EQ(n & (n - 1), 0) << n;
    bool told = false;
    for (const std::string& line : log.lines())
        told = told || line.rfind("Ocean grid size 100", 0) == 0;
    EXPECT_TRUE(told);
}

TEST_F(OceanScene, SeaFollowsGameTimeAndStandsStillWhilePaused) {
    open("Sea");
    OceanSimulation& sea = OceanComponent::instance()->simulation();
    frames(10);
    EXPECT_EQ(sea.time(), now());
    const float before = sea.heights()[5];

    // Frames still run at scale 0, but game time stands still, and the sea with it.
    engine->time().setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(sea.time(), now());
    EXPECT_EQ(sea.heights()[5], before);

    engine->time().setTimeScale(1.0f);
    frames(1);
    EXPECT_EQ(sea.time(), now());
    EXPECT_NE(sea.heights()[5], before);
}

TEST_F(OceanScene, SwitchedOffWithItsComponentOrObject) {
    open("Sea");
    OceanComponent& ocean = *OceanComponent::instance();
    ocean.setEnabled(false);
    EXPECT_FALSE(ocean.simulation().enabled());
    // The five frames move game time on by 0.1 s, which a disabled ocean must not follow.
    const float held = ocean.simulation().time();
    frames(5);
    EXPECT_EQ(ocean.simulation().time(), held);

    ocean.setEnabled(true);
    EXPECT_TRUE(ocean.simulation().enabled());
    EXPECT_EQ(ocean.simulation().time(), now());  // caught up at once

    // Deactivating the object switches the simulation off too, though the component itself stays
    // enabled.
    ocean.object().setActive(false);
    EXPECT_FALSE(ocean.simulation().enabled());
    ocean.object().setActive(true);
    EXPECT_TRUE(ocean.simulation().enabled());
}

TEST_F(OceanScene, SeaMadeLaterStartsAtTheCurrentTime) {
    // Lets about one second pass first, so that a sea wrongly starting at time 0 would be noticed.
    frames(50);
    OceanComponent& ocean = engine->scene().create("Late").addComponent<OceanComponent>();
    // No frame has run since the component was added, so it must have built its simulation and set
    // the time on being added.
    EXPECT_EQ(ocean.simulation().time(), now());

    ocean.gridSize = 16;
    ocean.seed = 5;
    ocean.rebuild();  // set up in code after waking
    EXPECT_EQ(ocean.simulation().gridSize(), 16);
    EXPECT_EQ(ocean.simulation().settings().seed, 5u);
    EXPECT_EQ(ocean.simulation().time(), now());
}

TEST_F(OceanScene, SharedInstanceIsTheFirstOceanUntilItGoes) {
    EXPECT_EQ(OceanComponent::instance(), nullptr);
    OceanComponent& first = engine->scene().create("First").addComponent<OceanComponent>();
    OceanComponent& second = engine->scene().create("Second").addComponent<OceanComponent>();
    EXPECT_EQ(OceanComponent::instance(), &first);
    engine->destroy(first.object());
    // The frame lets the destruction take effect before the lookup has to find the second ocean.
    frames(1);
    EXPECT_EQ(OceanComponent::instance(), &second);
    OceanComponent::setInstance(nullptr);
    EXPECT_EQ(OceanComponent::instance(), &second);  // an empty reference searches again
}

}  // namespace
}  // namespace sw
