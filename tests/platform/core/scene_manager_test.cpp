// Loading scenes by name: when a synchronous load takes effect, what survives, how a background
// load holds at 0.9, and what a refused load leaves behind.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "probe.h"
#include "recorder.h"

namespace sw {
namespace {

using test::Probe;

// Drives a real engine over the fixture scenes and looks at the object tree after each frame to
// see which scene is in force. A load is only a request: the tests call loadScene or
// loadSceneAsync, then step frames of 0.02 s, and check paths through has. Mover and Tapper make
// the same request from inside a frame, at its update and at its start. LogCapture counts what was
// reported meanwhile.
class Loading : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the type is known before any engine reads a
    // scene.
    static void SetUpTestSuite() { Probe::registerOnce(); }
    Loading() {
        // The asset root goes into the options first, because they are moved into the engine when
        // it is built.
        EngineOptions o;
        o.assets.addRoot(SEAWARD_FIXTURES);
        engine = std::make_unique<Engine>(std::move(o));
    }
    bool has(const std::string& path) { return engine->scene().findPath(path) != nullptr; }
    std::unique_ptr<Engine> engine;
};

// Asks for a scene during its frame update and notes what the rest of that frame sees.
class Mover : public Component {
public:
    std::string next;
    bool asked = false;
    bool lateRan = false;
    void update() override {
        // Without this guard a new request would go out with every update.
        if (asked)
            return;
        asked = true;
        engine().scenes().loadScene(next);
    }
    // Turns true only when lateUpdate runs after the update that asked, which shows that the frame
    // was finished in the old scene.
    void lateUpdate() override { lateRan = asked; }
};

TEST_F(Loading, SynchronousLoadTakesEffectAtTheStartOfTheNextFrame) {
    LogCapture log;
    ASSERT_TRUE(engine->scenes().loadScene("First"));
    EXPECT_FALSE(has("Keeper"));  // not before the next frame
    engine->frame(0.02f);
    EXPECT_TRUE(has("Keeper"));
    EXPECT_TRUE(has("Sea/Rock"));
    EXPECT_EQ(engine->scenes().activeSceneName(), "First");

    Mover& m = engine->scene().findPath("Keeper")->addComponent<Mover>();
    m.next = "Second";
    // The load destroys the component, so m must not be touched after the second frame. The Ref
    // can still be tested then, and reads as empty.
    Ref<Mover> mover(&m);
    engine->frame(0.02f);  // start, then the request in the update
    EXPECT_TRUE(has("Keeper")) << "the calling frame runs in the old scene";
    EXPECT_TRUE(m.lateRan);
    engine->frame(0.02f);
    EXPECT_FALSE(mover);
    EXPECT_FALSE(has("Keeper"));
    EXPECT_TRUE(has("Harbour"));
    EXPECT_TRUE(has("Buoy1/Light"));
    EXPECT_EQ(log.details(EventKind::Load), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(log.details(EventKind::Scene), (std::vector<std::string>{"First", "Second"}));
}

// Asks for a scene in its frame-start moment, as a tapped button does.
class Tapper : public EngineService {
public:
    explicit Tapper(Engine& e) : engine(e) {}
    void frameStart() override {
        if (armed)
            engine.scenes().loadScene("Second");
        // Cleared on every frame start, so arming it asks for one load only.
        armed = false;
    }
    Engine& engine;
    bool armed = false;
};

TEST_F(Loading, ALoadAskedForAtTheFrameStartWaitsForTheNextFrame) {
    engine->scenes().loadScene("First");
    engine->frame(0.02f);
    engine->service<Tapper>().armed = true;
    // The request is made during this frame's start and must not be served by the same frame, so
    // Keeper is still there. The frame after it brings Harbour.
    engine->frame(0.02f);
    EXPECT_TRUE(has("Keeper"));
    engine->frame(0.02f);
    EXPECT_TRUE(has("Harbour"));
}

TEST_F(Loading, SurvivorsOutliveLoadsWithTheirChildren) {
    SceneObject& keep = engine->scene().create("Music");
    SceneObject& child = engine->scene().create("Source");
    child.setParent(&keep);
    // Only the parent is marked; Source survives because it hangs below Music, while the unmarked
    // Gone goes with the old scene.
    engine->scene().keepOnLoad(keep);
    engine->scene().create("Gone");
    engine->scenes().loadScene("First");
    engine->frame(0.02f);
    EXPECT_TRUE(has("Music/Source"));
    EXPECT_FALSE(has("Gone"));
    EXPECT_TRUE(has("Keeper"));
}

TEST_F(Loading, OnlyTopLevelObjectsSurvive) {
    LogCapture log;
    SceneObject& parent = engine->scene().create("P");
    SceneObject& child = engine->scene().create("C");
    child.setParent(&parent);
    // C has a parent, so the mark is refused with one log line and the object stays unmarked.
    engine->scene().keepOnLoad(child);
    EXPECT_FALSE(child.survivesLoads());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Loading, RefusedLoadChangesNothing) {
    engine->scenes().loadScene("First");
    engine->frame(0.02f);
    for (const char* name : {"Broken", "Missing", "../scenes/First", ""}) {
        // A fresh capture for each name keeps the counts apart. The frame is stepped before
        // counting, so a refused request that was still pending would show up as a changed scene
        // or a second line.
        LogCapture log;
        EXPECT_FALSE(engine->scenes().loadScene(name)) << name;
        engine->frame(0.02f);
        EXPECT_TRUE(has("Keeper")) << name;
        EXPECT_EQ(engine->scenes().activeSceneName(), "First");
        ASSERT_EQ(log.lines().size(), 1u) << name;
    }
    // lastError holds the latest refusal, so this depends on which name comes last in the loop.
    EXPECT_NE(engine->scenes().lastError().message().find("scene named"), std::string::npos);
    // A malformed scene names its file and the place of the fault.
    engine->scenes().loadScene("Broken");
    const LoadError& e = engine->scenes().lastError();
    EXPECT_NE(e.file.find("Broken.json"), std::string::npos);
    // The place is a path of keys through the scene file down to the field that could not be read.
    EXPECT_EQ(e.place, "objects[1].components[0].speed");
}

TEST_F(Loading, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    engine->scenes().loadScene("First");
    engine->frame(0.02f);
    auto op = engine->scenes().loadSceneAsync("Crowd");
    ASSERT_TRUE(op);
    // Has to be set before the frames run, or the load would activate as soon as it was ready.
    op->allowSceneActivation = false;
    float last = 0.0f;
    // Thirty frames are more than this scene needs, as the next test finishes it in under 20, so
    // the load is surely waiting by the end of the loop.
    for (int i = 0; i < 30; ++i) {
        engine->frame(0.02f);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        EXPECT_LE(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_TRUE(has("Keeper")) << "the old scene stays while the new one loads";
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    engine->frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(has("Obj599"));
    EXPECT_FALSE(has("Keeper"));
}

TEST_F(Loading, BackgroundLoadSpreadsItsWorkOverFrames) {
    auto op = engine->scenes().loadSceneAsync("Crowd");
    std::vector<float> seen;
    while (!op->isDone()) {
        engine->frame(0.02f);
        seen.push_back(op->progress());
        // Ends the test if the load never finishes; without it the loop would not stop.
        ASSERT_LT(seen.size(), 20u);
    }
    // 600 objects at a few hundred a frame: several frames of rising progress below 0.9.
    EXPECT_GE(seen.size(), 4u);
    // Rising progress between two early frames shows that the work is shared out and not done in
    // one go.
    EXPECT_LT(seen[1], seen[2]);
}

TEST_F(Loading, BackgroundLoadOfAnUnknownSceneIsRefused) {
    LogCapture log;
    // A refused background load gives a null operation, so callers must test the result before
    // using it.
    EXPECT_EQ(engine->scenes().loadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace sw
