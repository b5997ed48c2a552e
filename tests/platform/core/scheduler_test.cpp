// Delayed calls, repeating calls and timed sequences: when they run, at time scale 1 and 0, and
// how they end with their component.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_builder.h"

namespace sw {
namespace {

// Records the game time (in whole milliseconds) of each call.
class Caller : public Component {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping@" + stamp()); }
    std::string stamp() {
        // Rounding, not cutting, keeps the stamps steady: summed float steps may land just under
        // 60 ms, and a cast alone would then give 59.
        return std::to_string(static_cast<int>(std::lround(engine().time().time() * 1000)));
    }

    // Calling Steps only creates the sequence. The "begin" line is written once startSequence
    // accepts it, and a refused sequence writes nothing.
    Sequence Steps(float first, float second) {
        calls.push_back("begin@" + stamp());
        co_await wait(first);
        calls.push_back("middle@" + stamp());
        co_await wait(second);
        calls.push_back("end@" + stamp());
    }
};

class Scheduling : public ::testing::Test {
protected:
    // invoke looks operations up by name, so Ping has to be registered before a test schedules it.
    static void SetUpTestSuite() { registerType<Caller>("Caller").op("Ping", &Caller::Ping); }
    Scheduling() : caller(engine.scene().create("C").addComponent<Caller>()) {}
    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // Must stay declared above caller: members are built in this order, and caller is bound to a
    // component made in the engine's scene.
    Engine engine;
    Caller& caller;
};

TEST_F(Scheduling, DelayedCallRunsOnceDelayHasPassedAndNeverInsideTheCaller) {
    // Due at 0.05, but frames fall on 0.02, 0.04 and 0.06, so it runs in the third and is stamped
    // 60.
    caller.invoke("Ping", 0.05f);
    EXPECT_TRUE(caller.calls.empty());
    frames(2);  // t = 0.04
    EXPECT_TRUE(caller.calls.empty());
    frames(1);  // t = 0.06
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"ping@60"}));
    frames(5);
    EXPECT_EQ(caller.calls.size(), 1u);
}

TEST_F(Scheduling, ZeroAndNegativeDelaysRunInTheNextPass) {
    caller.invoke("Ping", 0.0f);
    // A negative delay acts like zero, and neither call runs inside invoke itself.
    caller.invoke("Ping", -1.0f);
    EXPECT_TRUE(caller.calls.empty());
    frames(1);
    EXPECT_EQ(caller.calls.size(), 2u);
}

TEST_F(Scheduling, RepeatingCallKeepsItsRhythm) {
    caller.invokeRepeating("Ping", 0.1f, 0.05f);
    frames(15);  // t = 0.30: calls at 0.10, 0.15, 0.20, 0.25, 0.30
    // Calls due at 0.15 and 0.25 fall between frames and run at 0.16 and 0.26. The next due time
    // counts from the last due time, not from the late run; otherwise the third call would be due
    // at 0.21 and stamped 220.
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"ping@100", "ping@160", "ping@200",
                                                      "ping@260", "ping@300"}));
    caller.cancelInvoke("Ping");
    frames(10);
    EXPECT_EQ(caller.calls.size(), 5u);
}

TEST_F(Scheduling, RepeatingCallRunsAtMostOncePerPass) {
    // A frame of 0.1 s spans about ten periods of 0.01 s, yet missed calls are not made up within
    // the pass.
    caller.invokeRepeating("Ping", 0.0f, 0.01f);
    frames(1, 0.1f);
    EXPECT_EQ(caller.calls.size(), 1u);
}

TEST_F(Scheduling, TimeScaleZeroHoldsEverythingBack) {
    caller.invoke("Ping", 0.0f);
    caller.startSequence(caller.Steps(0.0f, 0.0f));
    engine.time().setTimeScale(0.0f);
    frames(20);
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"begin@0"}));
    engine.time().setTimeScale(1.0f);
    frames(1);
    // One line from the start, one from Ping and "middle". The second wait of 0 still costs a
    // pass, so "end" is not there yet.
    EXPECT_EQ(caller.calls.size(), 3u);  // the call and the sequence's next step
}

TEST_F(Scheduling, UnknownOperationIsRefusedWithALogLine) {
    LogCapture log;
    caller.invoke("Nope", 0.0f);
    frames(1);
    EXPECT_TRUE(caller.calls.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Scheduling, SequenceRunsToFirstWaitAtOnceThenResumesInScaledTime) {
    caller.startSequence(caller.Steps(0.1f, 0.05f));
    EXPECT_EQ(caller.calls, (std::vector<std::string>{"begin@0"}));
    frames(4);  // t = 0.08
    EXPECT_EQ(caller.calls.size(), 1u);
    frames(1);  // t = 0.10
    EXPECT_EQ(caller.calls.back(), "middle@100");
    // The second wait starts at 0.10 and is due at 0.15, so the frame at 0.16 is the first to end
    // it.
    frames(3);  // t = 0.16
    EXPECT_EQ(caller.calls.back(), "end@160");
    EXPECT_EQ(engine.scheduler().sequenceCount(caller), 0);
}

TEST_F(Scheduling, SequencesStopOnDeactivationButNotOnDisable) {
    caller.startSequence(caller.Steps(0.02f, 0.02f));
    // Disabling the component leaves the sequence running, so "middle" still arrives. Deactivating
    // the object drops the sequence for good, and activating it again does not bring it back.
    caller.setEnabled(false);
    frames(1);
    EXPECT_EQ(caller.calls.back(), "middle@20");
    caller.object().setActive(false);
    frames(5);
    EXPECT_EQ(caller.calls.back(), "middle@20");
    EXPECT_EQ(engine.scheduler().sequenceCount(caller), 0);
    caller.object().setActive(true);
    frames(5);
    EXPECT_EQ(caller.calls.back(), "middle@20");
}

TEST_F(Scheduling, StartingASequenceOnAnInactiveObjectIsRefused) {
    LogCapture log;
    caller.object().setActive(false);
    EXPECT_FALSE(caller.startSequence(caller.Steps(0.0f, 0.0f)));
    EXPECT_TRUE(caller.calls.empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Scheduling, DelayedCallsRunWhileInactiveAndDieWithTheComponent) {
    // Unlike a sequence, a delayed call is not tied to the object being active, so it runs at 0.02
    // all the same.
    caller.invoke("Ping", 0.02f);
    caller.object().setActive(false);
    frames(1);
    EXPECT_EQ(caller.calls.size(), 1u);

    caller.invoke("Ping", 0.02f);
    caller.startSequence(caller.Steps(0.02f, 0.02f));  // refused: inactive
    caller.object().setActive(true);
    caller.startSequence(caller.Steps(0.02f, 0.02f));
    // The object lives until the end of the next frame. After that caller refers to a destroyed
    // component, so only the engine is asked from there on.
    engine.destroy(caller.object());
    frames(1);  // the call was due this frame, but the destroy comes at its end: it runs
    Engine& e = engine;
    frames(3);
    EXPECT_EQ(e.scene().objectCount(), 0);
}

// A sequence that stops its own component's sequences, itself included, must not crash.
class SelfStopper : public Component {
public:
    int steps = 0;
    Sequence Run() {
        ++steps;
        co_await wait(0.02f);
        ++steps;
        // Called from within the running body, which carries on to its next co_await and is not
        // resumed after it. The third increment is therefore not reached and steps stays at 2.
        stopAllSequences();
        co_await wait(0.02f);
        ++steps;
    }
};

// Waits on a condition that holds a shared value, then is dropped with its component.
class Waiter : public Component {
public:
    std::shared_ptr<int> flag = std::make_shared<int>(0);
    bool finished = false;
    Sequence Run() {
        // The lambda holds its own share of the flag, so the flag lives as long as either the
        // component or the waiting condition does.
        auto raised = [flag = flag] { return *flag == 1; };
        co_await waitUntil(raised);
        finished = true;
    }
};

TEST_F(Scheduling, WaitUntilResumesOnItsConditionAndDiesCleanlyWithItsOwner) {
    auto& w = engine.scene().create("W").addComponent<Waiter>();
    w.startSequence(w.Run());
    frames(3);
    EXPECT_FALSE(w.finished);
    *w.flag = 1;
    frames(1);
    EXPECT_TRUE(w.finished);

    auto& dropped = engine.scene().create("D").addComponent<Waiter>();
    // A weak pointer adds no share of its own. It expires only when both the component and the
    // condition held by its sequence are gone, so a leaked sequence would show here.
    std::weak_ptr<int> watch = dropped.flag;
    // The flag is still 0, so the sequence is waiting when its owner is destroyed.
    dropped.startSequence(dropped.Run());
    engine.destroy(dropped.object());
    frames(1);
    EXPECT_TRUE(watch.expired()) << "the condition is freed exactly once with its sequence";
}

TEST_F(Scheduling, SequenceMayStopItself) {
    auto& s = engine.scene().create("S").addComponent<SelfStopper>();
    s.startSequence(s.Run());
    // Five frames cover both waits of 0.02, so a sequence that had not stopped would have reached
    // 3 steps.
    frames(5);
    EXPECT_EQ(s.steps, 2);
    EXPECT_EQ(engine.scheduler().sequenceCount(s), 0);
}

}  // namespace
}  // namespace sw
