// The per-frame walks: each calls the components that take part in it in creation order, whatever
// others around them leave out, and a component that takes part is never left out for being
// disabled or inactive for a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "recorder.h"

namespace sw {
namespace {

using test::journal;
using Lines = std::vector<std::string>;

// Takes part in the frame update only.
class Ticker : public Component {
public:
    explicit Ticker(std::string l) : label(std::move(l)) {}
    void update() override { journal().push_back(label + ":update"); }
    std::string label;
};

// Takes part in the after-frame update and the physics step only.
class Follower : public Component {
public:
    explicit Follower(std::string l) : label(std::move(l)) {}
    void fixedUpdate() override { journal().push_back(label + ":fixed"); }
    void lateUpdate() override { journal().push_back(label + ":late"); }
    std::string label;
};

// Takes part in none.
class Still : public Component {};

class Walks : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // One frame of one physics step: a little over the step, so that rounding never skips one.
    Lines frame() {
        journal().clear();
        engine.frame(engine.time().fixedDeltaTime() * 1.001f);
        return journal();
    }
    Engine engine;
};

TEST_F(Walks, CallOnlyWhatTakesPartInCreationOrderFrameAfterFrame) {
    SceneObject& a = engine.scene().create("A");
    a.addComponent<Still>();
    a.addComponent<Ticker>("a");
    engine.scene().create("B").addComponent<Follower>("b");
    SceneObject& c = engine.scene().create("C");
    c.addComponent<Ticker>("c");
    c.addComponent<Still>();
    c.addComponent<Follower>("c");
    // Added to an object made earlier: its place is after everything made before it.
    a.addComponent<Follower>("a2");
    const Lines expected = {"b:fixed",  "c:fixed", "a2:fixed", "a:update",
                            "c:update", "b:late",  "c:late",   "a2:late"};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(frame(), expected);
    }
}

TEST_F(Walks, KeepComponentsThatWereDisabledOrInactiveAndLoseNoneWhenOthersGo) {
    SceneObject& a = engine.scene().create("A");
    Ticker& off = a.addComponent<Ticker>("off");
    off.setEnabled(false);
    SceneObject& b = engine.scene().create("B");
    b.addComponent<Still>();
    b.addComponent<Ticker>("away");
    b.setActive(false);
    SceneObject& doomed = engine.scene().create("Doomed");
    Still& still = doomed.addComponent<Still>();
    doomed.addComponent<Ticker>("doomed");
    engine.scene().create("D").addComponent<Ticker>("d");

    EXPECT_EQ(frame(), (Lines{"doomed:update", "d:update"}));
    EXPECT_EQ(frame(), (Lines{"doomed:update", "d:update"}));
    engine.destroy(still);
    EXPECT_EQ(frame(), (Lines{"doomed:update", "d:update"}));
    engine.destroy(doomed);
    EXPECT_EQ(frame(), (Lines{"doomed:update", "d:update"}));
    EXPECT_EQ(frame(), (Lines{"d:update"}));
    off.setEnabled(true);
    b.setActive(true);
    EXPECT_EQ(frame(), (Lines{"off:update", "away:update", "d:update"}));
}

}  // namespace
}  // namespace sw
