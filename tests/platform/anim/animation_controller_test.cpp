// The animation controller: triggers that wait for a transition, one transition a frame,
// transitions from any state, blends, and a bridge leaf authored in scene data.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/anim_types.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "support/scene_text.h"

namespace sw {
namespace {

// One position key at time 0, so the state holds that position for as long as it plays and leaves
// rotation undriven.
AnimState pose(const std::string& name, Vec3 position) {
    return {name, AnimClip{{{0.0f, position, std::nullopt}}, false}};
}

// Sets up a leaf whose graph runs A to B on "go" and B to C on "later". The three states differ in
// position, so the transform shows which one is playing.
class Controller : public ::testing::Test {
protected:
    Controller() {
        AnimGraph g;
        g.states = {pose("A", {0, 0, 0}), pose("B", {1, 0, 0}), pose("C", {2, 0, 0})};
        // The second key makes A rise one unit per second, so tests can read the state's time off
        // the object's height. B and C stay still.
        g.states[0].clip.keys.push_back({10.0f, Vec3(0, 10, 0), std::nullopt});
        g.transitions = {{"A", "B", "go", 0.0f}, {"B", "C", "later", 0.0f}};
        EXPECT_TRUE(anim.setGraph(std::move(g)));
        // This frame already counts toward A's time, so a test on the unchanged graph starts 0.02
        // s into the clip.
        engine.frame(0.02f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(0.02f);
    }

    // Declaration order matters: the leaf is created in the engine's scene and the controller on
    // the leaf, each by an initializer that uses the member above. All three exist before the
    // constructor body installs the graph.
    Engine engine;
    SceneObject& leaf = engine.scene().create("Leaf");
    AnimationController& anim = leaf.addComponent<AnimationController>();
};

// A trigger stays set until a transition out of the current state consumes it. "later" is set in
// A, survives the step to B and takes B to C on the following frame, without being set again.
TEST_F(Controller, ATriggerWaitsUntilATransitionThatTestsItBecomesReachable) {
    anim.setTrigger("later");  // nothing leaving A tests it
    frames(5);
    EXPECT_EQ(anim.stateName(), "A");
    EXPECT_TRUE(anim.isTriggerSet("later"));

    anim.setTrigger("go");
    frames(1);
    EXPECT_EQ(anim.stateName(), "B");
    EXPECT_FALSE(anim.isTriggerSet("go"));
    EXPECT_TRUE(anim.isTriggerSet("later"));  // one transition a frame
    // The frame that takes the transition also applies the new state's pose; the object does not
    // lag a frame behind the state name.
    EXPECT_EQ(leaf.transform().localPosition(), Vec3(1, 0, 0));

    frames(1);
    EXPECT_EQ(anim.stateName(), "C");
    EXPECT_FALSE(anim.isTriggerSet("later"));
}

TEST_F(Controller, AResetTriggerIsNeverTaken) {
    anim.setTrigger("go");
    anim.resetTrigger("go");
    frames(3);
    EXPECT_EQ(anim.stateName(), "A");
}

TEST_F(Controller, TheClipOfTheStatePlaysOnTheLocalPose) {
    // With the frame run by the fixture this makes 50 frames of 0.02 s.
    frames(49);  // 1 s into A, whose clip rises 10 over 10 s
    EXPECT_NEAR(leaf.transform().localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(anim.stateTime(), 1.0f, 1e-4f);
}

// Neither call throws or moves the graph: play() reports the failure through its result,
// setTrigger() through the log alone. The log lines name the object, so a misspelt trigger can be
// traced to its owner.
TEST_F(Controller, UnknownNamesAreLoggedAndChangeNothing) {
    LogCapture log;
    anim.setTrigger("og");
    EXPECT_FALSE(anim.play("Z"));
    frames(2);
    EXPECT_EQ(anim.stateName(), "A");
    EXPECT_TRUE(log.hasLine("AnimationController on \"Leaf\": no trigger \"og\""));
    EXPECT_TRUE(log.hasLine("AnimationController on \"Leaf\": no state \"Z\""));
}

TEST_F(Controller, AnyStateTransitionsReachTheirOwnStateWithoutRestartingIt) {
    AnimGraph g = anim.graph();
    // An empty "from" matches whatever state is playing, including the target itself.
    g.transitions.push_back({"", "A", "back", 0.0f});
    // Installing a graph starts the entry state over. The time expected below is 26 frames * 0.02
    // s = 0.52 s, without the frame the fixture ran earlier.
    ASSERT_TRUE(anim.setGraph(std::move(g)));
    frames(25);
    anim.setTrigger("back");  // already in A: swallowed, the clip plays on
    frames(1);
    EXPECT_FALSE(anim.isTriggerSet("back"));
    EXPECT_NEAR(anim.stateTime(), 0.52f, 1e-4f);

    anim.setTrigger("go");
    // The first frame moves to B and the second plays in it, so "back" now leaves a different
    // state and must start A from the beginning.
    frames(2);
    anim.setTrigger("back");  // from B
    frames(1);
    EXPECT_EQ(anim.stateName(), "A");
    // The frame that takes a transition leaves the new state at time 0; its clip advances from the
    // next frame on.
    EXPECT_NEAR(anim.stateTime(), 0.0f, 1e-6f);
}

// The blend starts from the pose the object had when the transition was taken, not from the first
// key of either clip. Halfway from (0, 1, 0) to (1, 0, 0) is (0.5, 0.5, 0).
TEST_F(Controller, ABlendMovesFromWhereTheLastStateLeftTheObject) {
    AnimGraph g = anim.graph();
    g.transitions[0].blend = 1.0f;
    ASSERT_TRUE(anim.setGraph(std::move(g)));
    frames(50);  // y = 1 in A
    anim.setTrigger("go");
    // The first of these frames takes the transition, and the other 25 advance the blend by 0.02 s
    // each.
    frames(26);  // 0.5 s into the blend toward B's (1, 0, 0)
    const Vec3 p = leaf.transform().localPosition();
    EXPECT_NEAR(p.x, 0.5f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 1e-3f);
    // Brings the blend to 1.1 s, past its length of 1 s. From there the pose is B's own, which is
    // why an exact comparison holds.
    frames(30);
    EXPECT_EQ(leaf.transform().localPosition(), Vec3(1, 0, 0));
}

// setGraph() checks the whole graph before replacing anything, and its log line gives the index of
// the bad transition. Taking "go" afterwards shows that the earlier graph still runs.
TEST_F(Controller, AGraphWithAProblemIsRefusedAndTheOldOneKept) {
    LogCapture log;
    AnimGraph bad = anim.graph();
    bad.transitions[1].to = "D";
    EXPECT_FALSE(anim.setGraph(bad));
    EXPECT_TRUE(
        log.hasLine("AnimationController on \"Leaf\": transitions[1]: no state \"D\"; not used"));
    anim.setTrigger("go");
    frames(1);
    EXPECT_EQ(anim.stateName(), "B");
}

// --- authored in scene data ---

// A leaf that turns up 80° about z over 2 s on "isOpen" and back down on "isClose". The
// transitions into a state already playing swallow a trigger that arrives too late (the ship
// left before the bridge opened), so that a late "isOpen" still opens the bridge.
std::string bridgeScene(bool leafActive, bool swallowLateTriggers) {
    // Starts with a comma because it is pasted in after the last transition of the array; without
    // the extra entries the text must stay valid JSON.
    std::string swallow = swallowLateTriggers ? R"(,
        {"from": "Down", "to": "Down", "trigger": "isClose"},
        {"from": "Closing", "to": "Closing", "trigger": "isClose"},
        {"from": "Opening", "to": "Opening", "trigger": "isOpen"})"
                                              : "";
    return R"({"objects": [{"name": "Bridge", "children": [{"name": "Leaf", "active": )" +
           std::string(leafActive ? "true" : "false") +
           R"(, "components": [{"type": "AnimationController", "controller": {
        "entry": "Down",
        "states": [
          {"name": "Down", "keys": [{"time": 0, "rotation": [0, 0, 0]}]},
          {"name": "Opening", "keys": [{"time": 0, "rotation": [0, 0, 0]},
                                       {"time": 2, "rotation": [0, 0, 80]}]},
          {"name": "Closing", "keys": [{"time": 0, "rotation": [0, 0, 80]},
                                       {"time": 2, "rotation": [0, 0, 0]}]}],
        "transitions": [
          {"from": "Down", "to": "Opening", "trigger": "isOpen"},
          {"from": "Closing", "to": "Opening", "trigger": "isOpen", "blend": 0.5},
          {"from": "Opening", "to": "Closing", "trigger": "isClose", "blend": 0.5})" +
           swallow + "]}}]}]}]}";
}

// Loads the bridge from scene text and reaches the controller through the scene path, so these
// tests cover the loader together with the controller.
class Bridge : public ::testing::Test {
protected:
    // The component type has to be registered before scene text can name it. The parameterized
    // suite derived from this one inherits the call, so it may run more than once in a process.
    static void SetUpTestSuite() { registerAnimTypes(); }

    bool build(const std::string& text) {
        return test::buildSceneText(engine, text, error, "bridge.json");
    }
    // Looks the leaf up anew on each call, and must not be called before a build that succeeded:
    // neither pointer is checked.
    AnimationController& leaf() {
        return *engine.scene().findPath("Bridge/Leaf")->getComponent<AnimationController>();
    }
    // The size of the turn away from rest, without its axis or direction. A test that cares about
    // those has to read the Euler angles.
    float leafAngle() { return angleBetween(leaf().transform().localRotation(), kIdentity); }

    Engine engine;
    LoadError error;
};

struct BridgeCase {
    const char* name;
    bool swallow;
    // Must be in ascending time, since the test looks no further than the next trigger that has
    // not been sent.
    std::vector<std::pair<float, const char*>> triggers;  // game time, trigger
    const char* state;
    float angle;  // at 8 s
};

class BridgeCases : public Bridge, public ::testing::WithParamInterface<BridgeCase> {};

// Sends each trigger before the first frame at or after its time, then compares the state and
// angle at the end. 400 frames of 0.02 s make 8 s; the latest trigger comes at 3 s and the clips
// last 2 s, so the leaf is at rest by then.
TEST_P(BridgeCases, OpensAndClosesOnItsTriggers) {
    const BridgeCase& c = GetParam();
    ASSERT_TRUE(build(bridgeScene(true, c.swallow))) << error.message();
    size_t next = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // A loop rather than a single test, so triggers due at the same time go out before the
        // same frame. The epsilon keeps a rounding error in the summed frame times from delaying a
        // trigger by a frame.
        while (next < c.triggers.size() &&
               c.triggers[next].first <= engine.time().time() + kTimeEpsilon)
            leaf().setTrigger(c.triggers[next++].second);
        engine.frame(0.02f);
    }
    EXPECT_EQ(leaf().stateName(), c.state);
    EXPECT_NEAR(leafAngle(), c.angle, 1e-3f);
}

// In "LateOpenStillOpens" the "isClose" at 0 s is consumed by the transition from Down to Down, so
// nothing is pending when "isOpen" arrives at 1 s and the leaf stays up at 80. "EarlyCloseWaits"
// sends the same triggers without that transition and ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Triggers, BridgeCases,
    ::testing::Values(
        BridgeCase{"Open", true, {{0.0f, "isOpen"}}, "Opening", 80.0f},
        BridgeCase{"OpenThenClose", true, {{0.0f, "isOpen"}, {3.0f, "isClose"}}, "Closing", 0.0f},
        BridgeCase{"CloseMidwayThroughOpening",
                   true,
                   {{0.0f, "isOpen"}, {1.0f, "isClose"}},
                   "Closing",
                   0.0f},
        BridgeCase{
            "LateOpenStillOpens", true, {{0.0f, "isClose"}, {1.0f, "isOpen"}}, "Opening", 80.0f},
        // Without the swallowing transitions the early "isClose" waits and closes
        // the bridge as soon as it has started to open.
        BridgeCase{
            "EarlyCloseWaits", false, {{0.0f, "isClose"}, {1.0f, "isOpen"}}, "Closing", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bridge, OpeningIsTheAuthoredClip) {
    ASSERT_TRUE(build(bridgeScene(true, true))) << error.message();
    engine.frame(0.02f);
    leaf().setTrigger("isOpen");
    for (int i = 0; i < 51; ++i)  // the first frame takes the transition
        engine.frame(0.02f);
    EXPECT_NEAR(leafAngle(), 40.0f, 1e-2f);  // halfway through the 2 s clip
    // Confirms the axis and sign of the turn, which the angle above cannot tell apart.
    EXPECT_NEAR(leaf().transform().localEulerAngles().z, 40.0f, 1e-2f);
}

// No frame runs here: the controller must know its graph from loading alone, even on an inactive
// object. The empty log shows that the trigger's name was recognized.
TEST_F(Bridge, AnInactiveLeafAlreadyTakesTriggers) {
    ASSERT_TRUE(build(bridgeScene(false, true))) << error.message();
    LogCapture log;
    leaf().setTrigger("isOpen");
    EXPECT_TRUE(leaf().isTriggerSet("isOpen"));
    EXPECT_TRUE(log.lines().empty());
}

// Each case breaks the valid scene text in one place and expects the load to fail with a message
// that holds both the path of the component and the problem.
TEST_F(Bridge, ABadControllerRefusesTheSceneAndSaysWhere) {
    struct Case {
        std::string from, to, problem;
    };
    // Only the first match of the text is replaced, so each pattern is chosen for where it first
    // occurs. The closing brackets in the time 2 pattern, for example, tie it to the last key of
    // "Opening", which is states[1].
    const std::vector<Case> cases = {
        {R"("to": "Opening", "trigger": "isOpen")", R"("to": "Opneing", "trigger": "isOpen")",
         "transitions[0]: no state \"Opneing\""},
        {R"("from": "Closing", "to": "Opening", "trigger": "isOpen", )",
         R"("from": "Closing", "to": "Opening", "trigger": "", )",
         "transitions[1]: a transition needs a trigger"},
        {R"({"time": 2, "rotation": [0, 0, 80]}]},)", R"({"time": 0, "rotation": [0, 0, 80]}]},)",
         "states[1]: keys[1]: keys must be in ascending time"},
        {R"("entry": "Down")", R"("entry": "Up")", "entry: no state \"Up\""},
        {R"({"name": "Closing")", R"({"name": "Down")", "states[2]: a second state named"},
        {R"({"time": 0, "rotation": [0, 0, 0]}]},)", R"({"time": 0}]},)",
         "states[0]: keys[0]: a key needs a position or a rotation"},
        {R"("blend": 0.5},)", R"("blnd": 0.5},)", "unknown key \"blnd\" in a transition"},
        {R"("to": "Opening", "trigger": "isOpen")", R"("trigger": "isOpen")",
         "a transition needs \"to\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string text = bridgeScene(true, false);
        const size_t at = text.find(c.from);
        // Stops the test if the scene text has changed and a pattern no longer matches; otherwise
        // the case would load an unbroken scene.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        EXPECT_FALSE(build(text));
        EXPECT_NE(error.message().find("components[0].controller"), std::string::npos)
            << error.message();
        EXPECT_NE(error.message().find(c.problem), std::string::npos) << error.message();
        // A refused scene leaves no objects behind, not even the ones listed before the error.
        // This also lets the next case reuse the same engine.
        EXPECT_EQ(engine.scene().objectCount(), 0);
    }
}

}  // namespace
}  // namespace sw
