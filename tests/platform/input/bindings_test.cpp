// Key bindings: a rebound action answers its new key under its default name, its old key goes
// quiet, the store keeps the binding across starts, and a capture takes the next key.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"

namespace sw {
namespace {

// Feeds raw key events into the input service and checks which key names the game then sees, with
// the bindings service translating between them. Both services and the store belong to one engine,
// so a binding made through one shows in the others. Each event is followed by a frame, because
// input takes effect at the frame start.
class BindingsTest : public ::testing::Test {
protected:
    // Presses without letting go: the key stays held until release() is called for it.
    void tap(const std::string& key) {
        input().keyEvent(key, true);
        engine.frame(0.02f);
    }
    void release(const std::string& key) {
        input().keyEvent(key, false);
        engine.frame(0.02f);
    }
    Input& input() { return engine.service<Input>(); }
    Bindings& bindings() { return engine.service<Bindings>(); }
    Engine engine;
};

TEST_F(BindingsTest, DefaultsPassEveryKeyAsItIs) {
    for (const KeyAction& a : keyActions()) {
        EXPECT_EQ(bindings().keyFor(a.name), a.defaultKey);
        EXPECT_EQ(bindings().translate(std::string(a.defaultKey)), a.defaultKey);
    }
    EXPECT_EQ(bindings().translate("x"), "x");
    EXPECT_EQ(bindings().keyFor("NoSuchAction"), "");
}

TEST_F(BindingsTest, ReboundActionAnswersItsNewKeyAndTheOldOneGoesQuiet) {
    // From here a press of i is reported as w, Throttle's default key, so game code can go on
    // asking for w.
    ASSERT_TRUE(bindings().bind("Throttle", "i"));
    tap("i");
    EXPECT_TRUE(input().getKey("w")) << "the game reads the action's default key";
    EXPECT_FALSE(input().getKey("i"));
    release("i");
    EXPECT_TRUE(input().getKeyUp("w"));
    tap("w");
    EXPECT_FALSE(input().getKey("w")) << "the old key no longer throttles";
    release("w");
    EXPECT_EQ(engine.store().getInt("Key.Throttle"), keyCode("i"));
}

TEST_F(BindingsTest, TakingAnotherActionsKeySwapsThem) {
    // Since c belongs to Camera, Camera receives w in exchange and no action is left without a
    // key. Translation crosses over too: pressing c reads as w, and pressing w reads as c.
    ASSERT_TRUE(bindings().bind("Throttle", "c"));
    EXPECT_EQ(bindings().keyFor("Camera"), "w");
    EXPECT_EQ(bindings().translate("c"), "w");
    EXPECT_EQ(bindings().translate("w"), "c");
    bindings().resetDefaults();
    EXPECT_EQ(bindings().keyFor("Throttle"), "w");
    EXPECT_EQ(bindings().keyFor("Camera"), "c");
    // Resetting also reaches the store, so the swapped key does not return at the next start.
    EXPECT_EQ(engine.store().getInt("Key.Camera"), keyCode("c"));
}

TEST_F(BindingsTest, RefusesUnknownActionsAndKeys) {
    EXPECT_FALSE(bindings().bind("NoSuchAction", "i"));
    EXPECT_FALSE(bindings().bind("Throttle", "f11"));
    EXPECT_FALSE(bindings().bind("Throttle", ""));
    EXPECT_EQ(bindings().keyFor("Throttle"), "w");
    // A refused binding must leave the store untouched as well as the binding in use.
    EXPECT_FALSE(engine.store().hasKey("Key.Throttle"));
}

// The bindings are read when first used, as at the start of a run.
TEST_F(BindingsTest, StoredBindingsAreReadAtStartAndBadOnesFallBack) {
    // Both values must be stored before the first bindings() call, since that call makes the
    // service and reads them.
    engine.store().setInt("Key.Pause", keyCode("space"));
    engine.store().setInt("Key.Horn", 9999);
    // The bad Horn entry falls back alone; the good Pause entry beside it is still used.
    EXPECT_EQ(bindings().keyFor("Pause"), "space");
    EXPECT_EQ(bindings().keyFor("Horn"), "h");
}

TEST_F(BindingsTest, CaptureTakesTheNextKeyWithoutPassingItOn) {
    bindings().captureNext("Horn");
    tap("j");
    EXPECT_FALSE(input().getKey("j"));
    EXPECT_FALSE(input().getKey("h"));
    EXPECT_EQ(bindings().capturing(), "");
    EXPECT_EQ(bindings().keyFor("Horn"), "j");
    release("j");
    EXPECT_FALSE(input().getKeyUp("h")) << "the captured key's release is not reported either";
}

struct CancelCase {
    const char* key;
    bool controller;
};

class CaptureCancel : public BindingsTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CaptureCancel, GivesUpAndKeepsTheBinding) {
    bindings().captureNext("Horn");
    // The controller's pad-b counts as escape, so both cases check below that no escape reaches
    // the game.
    tap(GetParam().key);
    EXPECT_EQ(bindings().capturing(), "");
    EXPECT_EQ(bindings().keyFor("Horn"), "h");
    EXPECT_FALSE(input().getKey("escape")) << "giving up does not also go back";
}

INSTANTIATE_TEST_SUITE_P(Keys, CaptureCancel,
                         ::testing::Values(CancelCase{"escape", false}, CancelCase{"pad-b", true}));

TEST_F(BindingsTest, CaptureWaitsThroughKeysItCannotBind) {
    bindings().captureNext("Horn");
    // Neither key can be bound, so the capture stays open. It still swallows them: pad-a would
    // otherwise arrive as return.
    tap("pad-a");
    tap("f5");
    EXPECT_EQ(bindings().capturing(), "Horn");
    EXPECT_FALSE(input().getKey("return"));
    tap("k");
    EXPECT_EQ(bindings().keyFor("Horn"), "k");
}

TEST(KeyCodes, RoundTripAndLabels) {
    // Walks the codes upwards from 1 until one has no key, so keys added at the end of an unbroken
    // run are covered without changing the test.
    for (int code = 1; !keyFromCode(code).empty(); ++code)
        EXPECT_EQ(keyCode(keyFromCode(code)), code);
    EXPECT_EQ(keyFromCode(0), "");
    EXPECT_EQ(keyFromCode(-3), "");
    EXPECT_EQ(keyLabel("w"), "W");
    EXPECT_EQ(keyLabel("left shift"), "Left Shift");
}

}  // namespace
}  // namespace sw
