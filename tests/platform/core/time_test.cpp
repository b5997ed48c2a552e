// Frame time, the physics-step accumulator, and the shared-instance rule.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/shared_instance.h"

namespace sw {
namespace {

// Drives a bare engine with chosen frame lengths and time scales and counts, through a component
// on a scene object, how many physics steps and frame updates come out. Later tests check how a
// shared reference finds, keeps and loses its object, and which addresses the device agrees to
// open. Destruction is followed by a frame before its effect is checked.
class StepCounter : public Component {
public:
    int steps = 0;
    int frames = 0;
    float lastStepDt = 0.0f;
    void fixedUpdate() override {
        ++steps;
        // Inside a physics step deltaTime() gives the step's length, not the frame's, so this
        // reads 0.02 even when the frame lasts 0.05.
        lastStepDt = engine().time().deltaTime();
    }
    void update() override { ++frames; }
};

TEST(Time, PhysicsStepsCatchUpWithGameTime) {
    struct Case {
        float dt;
        float scale;
        int frames;
        int steps;
    };
    // The steps are frames x dt x scale / 0.02: ten frames of 0.05 give 0.5 s and 25 steps, and
    // 100 frames of 0.02 at half scale give 1 s and 50.
    for (const Case& c :
         {Case{1.0f / 60.0f, 1.0f, 60, 50}, Case{0.02f, 1.0f, 50, 50}, Case{0.05f, 1.0f, 10, 25},
          Case{0.02f, 0.5f, 100, 50}, Case{0.02f, 0.0f, 100, 0}}) {
        Engine engine;
        auto& counter = engine.scene().create("C").addComponent<StepCounter>();
        engine.time().setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i)
            engine.frame(c.dt);
        EXPECT_EQ(counter.steps, c.steps) << c.dt << " x" << c.scale;
        EXPECT_EQ(counter.frames, c.frames) << "frame updates run even at time scale 0";
        if (c.steps) {
            EXPECT_FLOAT_EQ(counter.lastStepDt, 0.02f);
        }
    }
}

TEST(Time, LongFramesAreClampedAndScaled) {
    Engine engine;
    auto& counter = engine.scene().create("C").addComponent<StepCounter>();
    engine.frame(5.0f);
    EXPECT_NEAR(engine.time().deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 5.0f);
    // The frame is cut to 1/3 s, and 0.333 / 0.02 = 16.7, so 16 whole steps run.
    EXPECT_EQ(counter.steps, 16);  // a third of a second's worth
    engine.time().setTimeScale(0.5f);
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

class Screen : public Component {
public:
    static SharedInstance<Screen> instance;
};
SharedInstance<Screen> Screen::instance;

TEST(SharedInstance, SearchesWhenEmptyOrDestroyedAndKeepsWhatWasStored) {
    Engine engine;
    EXPECT_EQ(Screen::instance.get(), nullptr);
    SceneObject& hidden = engine.scene().create("Hidden");
    hidden.addComponent<Screen>();
    hidden.setActive(false);
    EXPECT_EQ(Screen::instance.get(), nullptr) << "inactive objects are not searched";
    auto& first = engine.scene().create("First").addComponent<Screen>();
    auto& second = engine.scene().create("Second").addComponent<Screen>();
    EXPECT_EQ(Screen::instance.get(), &first);
    // A stored object wins over the search, which would have found First.
    Screen::instance.set(&second);
    EXPECT_EQ(Screen::instance.get(), &second);
    engine.destroy(second.object());
    engine.frame(0.02f);
    EXPECT_EQ(Screen::instance.get(), &first);

    // Null here although First is alive and active, unlike the searching kind above.
    StoredInstance<Screen> stored;
    EXPECT_EQ(stored.get(), nullptr) << "never searches";
    stored.set(&first);
    engine.destroy(first.object());
    engine.frame(0.02f);
    EXPECT_EQ(stored.get(), nullptr);
}

TEST(Device, OpensOnlyPlainWebAddressesAndReportsThem) {
    Engine engine;
    LogCapture log;
    EXPECT_TRUE(engine.device().openUrl("https://example.org/app?id=1"));
    for (const char* bad : {"file:///etc/passwd", "https://x.org/a b", "javascript:alert(1)",
                            "https://x.org/\n--flag", ""})
        EXPECT_FALSE(engine.device().openUrl(bad)) << bad;
    EXPECT_EQ(log.details(EventKind::Url),
              (std::vector<std::string>{"https://example.org/app?id=1"}));
    engine.device().vibrate();
    EXPECT_EQ(log.count(EventKind::Vibrate, ""), 1);
}

}  // namespace
}  // namespace sw
