// Pointer routing: the topmost raycast target takes a press, an overlay takes the taps of what it
// covers, the release goes to what was pressed, and a click needs a usable button under both the
// press and the release. Also the frame's touch state and the scripted press and slider verbs.
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace sw {
namespace {

using test::Layout;
using test::PointerLog;

// Each test builds canvases and elements in code, sends input through the UI service and runs
// frames, which is when the effects are checked. Pointer tests follow a press from the topmost
// graphic to the handler that takes it, then compare click counts, recorded events or touch
// phases. Scripted tests name an object by its path instead of a position and read refusals from
// the captured log. Click counters are locals caught by reference, so a button must not be clicked
// once its counter has gone out of scope.
class Routing : public test::UiTest {
protected:
    // A button of 100 × 100 at the screen's centre (350 … 450 × 190 … 290), counting its clicks.
    SceneObject& button(SceneObject& parent, const std::string& name, int& clicks, Layout l = {}) {
        SceneObject& o = element(parent, name, l);
        o.addComponent<Button>().onClick().addListener([&clicks] { ++clicks; });
        return o;
    }
};

TEST_F(Routing, TheLaterSiblingIsOnTopAndAChildPassesThePressToItsButton) {
    SceneObject& root = canvas();
    int under = 0, over = 0;
    button(root, "Under", under);
    // Shifted 30 to the right, this one spans x 380 … 480 over the lower button's 350 … 450. So x
    // 400 hits both and x 360 only the lower one.
    SceneObject& top =
        button(root, "Over", over, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {30, 0}});
    element(top, "Label", {});  // an image over the whole button, handling nothing itself
    tap({400, 240});            // where both buttons are
    tap({360, 240});            // where only the lower one is
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
}

TEST_F(Routing, AnOverlayTakesTheTapsOfWhatItCovers) {
    SceneObject& root = canvas();
    int clicks = 0;
    button(root, "Button", clicks);
    // Anchors from 0 to 1 with a zero size delta stretch it over the whole canvas, and as the
    // later sibling it lies above the button.
    SceneObject& overlay = element(root, "Overlay", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    tap({400, 240});
    EXPECT_EQ(clicks, 0);
    overlay.getComponent<Image>()->setRaycastTarget(false);  // drawn, but lets taps through
    tap({400, 240});
    EXPECT_EQ(clicks, 1);
    // Hidden before its raycast flag is set again, so the last tap shows that an inactive graphic
    // blocks nothing even as a raycast target.
    overlay.setActive(false);
    overlay.getComponent<Image>()->setRaycastTarget(true);
    tap({400, 240});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, ACanvasOfAHigherSortingOrderCoversOnesLaterInTheScene) {
    SceneObject& front = canvas("Front");
    // Back is created later and would otherwise be on top; the higher sorting order outranks that.
    front.getComponent<Canvas>()->setSortingOrder(1);
    element(front, "Overlay", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    SceneObject& back = canvas("Back");
    int clicks = 0;
    button(back, "Button", clicks);
    tap({400, 240});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui().raycast({400, 240})->object().name(), "Overlay");
    auto order = ui().graphicsInDrawOrder();
    // Only the two images count, as the canvas objects have no graphic of their own. The assertion
    // also guards back(), which is undefined on an empty vector.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back()->object().name(), "Overlay");  // drawn last, on top
}

TEST_F(Routing, TheReleaseGoesToWhatWasPressedWhereverThePointerIs) {
    SceneObject& root = canvas();
    SceneObject& lever = element(root, "Lever");
    auto& log = lever.addComponent<PointerLog>();
    // With anchors and pivot at 0 it fills 0 … 100 on both axes, so (50, 50) is inside it and well
    // away from the lever's 350 … 450 × 190 … 290.
    SceneObject& other = element(root, "Other", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
    auto& otherLog = other.addComponent<PointerLog>();
    ui().pointerDown({400, 240});
    ui().pointerMove({50, 50});  // over the other element now
    frame();
    EXPECT_EQ(ui().pressedObject(), &lever);
    ui().pointerUp({50, 50});
    frame();
    EXPECT_EQ(log.heard, (std::vector<std::string>{"down", "drag", "up"}));  // no click
    EXPECT_TRUE(otherLog.heard.empty());
    EXPECT_EQ(ui().pressedObject(), nullptr);
}

// The step between press and release comes first in a row and the step before the press second,
// the reverse of the order they run in. {"hidden", nothing, hideIt, 0} therefore hides the button
// before the press.
struct ClickCase {
    const char* name;
    void (*between)(SceneObject& button);  // done between the press and the release
    void (*before)(SceneObject& button);   // done before the press
    int clicks;
};

// Fills a step that a case leaves out, so the loop can call both pointers without a null check.
void nothing(SceneObject&) {}
void hideIt(SceneObject& b) {
    b.setActive(false);
}
void lockIt(SceneObject& b) {
    b.getComponent<Button>()->setInteractable(false);
}
void unlockIt(SceneObject& b) {
    b.getComponent<Button>()->setInteractable(true);
}
// Switches off only the Button component; the object and its image stay active, unlike in hideIt.
void disableIt(SceneObject& b) {
    b.getComponent<Button>()->setEnabled(false);
}

TEST_F(Routing, AClickNeedsAUsableButtonAtThePressAndTheRelease) {
    const ClickCase cases[] = {
        {"plain", nothing, nothing, 1},
        {"hidden", nothing, hideIt, 0},
        {"not interactable", nothing, lockIt, 0},
        {"disabled", nothing, disableIt, 0},
        {"hidden while held", hideIt, nothing, 0},
        {"locked while held", lockIt, nothing, 0},
        {"unlocked while held", unlockIt, lockIt, 0},
    };
    for (const auto& c : cases) {
        SceneObject& root = canvas(std::string("Canvas ") + c.name);
        int clicks = 0;
        SceneObject& b = button(root, "Button", clicks);
        c.before(b);
        ui().pointerDown({400, 240});
        // The press has to be handled before the next step changes the button, or the "while held"
        // cases would no longer differ from the ones changed beforehand.
        frame();
        c.between(b);
        ui().pointerUp({400, 240});
        frame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // Takes this case's canvas out of the way: its button sits where the next one will be, and
        // its listener refers to a counter that ends with this iteration.
        root.setActive(false);
    }
}

TEST_F(Routing, PressingOneButtonAndReleasingOverAnotherClicksNeither) {
    SceneObject& root = canvas();
    int a = 0, b = 0;
    // A spans x 250 … 350 and B 450 … 550, so the press at 300 and the release at 500 hit their
    // centres.
    button(root, "A", a, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-100, 0}});
    button(root, "B", b, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {100, 0}});
    ui().pointerDown({300, 240});
    ui().pointerUp({500, 240});
    frame();
    EXPECT_EQ(a + b, 0);
}

TEST_F(Routing, TouchesBeginMoveStayAndEnd) {
    // Canceled stands for "no touch"; no check below expects it, so a missing touch fails the
    // comparison.
    auto phaseAfterFrame = [this] {
        frame();
        return ui().touchCount() ? ui().touch(0).phase : TouchPhase::Canceled;
    };
    ui().pointerDown({10, 10});
    EXPECT_EQ(phaseAfterFrame(), TouchPhase::Began);
    EXPECT_EQ(phaseAfterFrame(), TouchPhase::Stationary);
    ui().pointerMove({30, 10});
    EXPECT_EQ(phaseAfterFrame(), TouchPhase::Moved);
    EXPECT_EQ(ui().touch(0).deltaPosition, Vec2(20, 0));
    ui().pointerUp({30, 10});
    EXPECT_EQ(phaseAfterFrame(), TouchPhase::Ended);
    // An ended touch is reported for a single frame and is gone in the next.
    frame();
    EXPECT_EQ(ui().touchCount(), 0);
    EXPECT_EQ(ui().pointerPosition(), Vec2(30, 10));  // where it was last
    EXPECT_EQ(ui().touch(0).id, -1);                  // out of range: a default touch
}

TEST_F(Routing, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
    SceneObject& root = canvas();
    int clicks = 0;
    button(root, "Button", clicks);
    ui().pointerDown({400, 240});
    ui().pointerUp({400, 240});
    ui().pointerDown({400, 240});  // the same finger again: waits until the first touch is over
    frame();
    // The click already arrives in the first frame, although the touch reports only Began there
    // and Ended a frame later.
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(ui().touchCount(), 1);
    EXPECT_EQ(ui().touch(0).phase, TouchPhase::Began);
    frame();
    ASSERT_EQ(ui().touchCount(), 1);
    EXPECT_EQ(ui().touch(0).phase, TouchPhase::Ended);
    frame();
    ASSERT_EQ(ui().touchCount(), 1);
    EXPECT_EQ(ui().touch(0).phase, TouchPhase::Began);
    // The waiting second press has now been routed too: the button, the canvas's only child, is
    // held.
    EXPECT_EQ(ui().pressedObject(), root.child(0));
}

TEST_F(Routing, ScriptedPressesClickOnlyShownInteractableButtons) {
    SceneObject& root = canvas("HUD");
    int clicks = 0;
    SceneObject& b = button(root, "Start", clicks);
    LogCapture log;
    ui().pressButton("HUD/Start");
    frame();
    EXPECT_EQ(clicks, 1);
    b.getComponent<Button>()->setInteractable(false);
    ui().pressButton("HUD/Start");
    b.getComponent<Button>()->setInteractable(true);
    frame();  // applied at the frame start, when it was interactable again
    EXPECT_EQ(clicks, 2);
    b.getComponent<Button>()->setInteractable(false);
    ui().pressButton("HUD/Start");
    // This request needs its own frame: left until after the button is hidden, it would be logged
    // as not shown.
    frame();
    // The button is still not interactable here, yet the log says "not shown", so being hidden is
    // reported first.
    b.setActive(false);
    ui().pressButton("HUD/Start");
    ui().pressButton("HUD/Nothing");
    ui().pressButton("HUD");
    frame();
    EXPECT_EQ(clicks, 2);
    // Lines come in the order of the requests, and the two presses that clicked left none.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "press \"HUD/Start\": not interactable", "press \"HUD/Start\": not shown",
                  "press \"HUD/Nothing\": no such object", "press \"HUD\": not a button"}));
}

TEST_F(Routing, ScriptedSlidersFireTheirEvent) {
    SceneObject& root = canvas("HUD");
    SceneObject& o = element(root, "Gear");
    auto& s = o.addComponent<Slider>();
    s.setMinValue(-1);
    float heard = 0;
    s.onValueChanged().addValueListener([&](float v) { heard = v; });
    LogCapture log;
    ui().setSlider("HUD/Gear", 0.5f);
    // Both requests are applied in the same frame, in order; 7 is clamped to the maximum of 1, and
    // `heard` keeps just the last value.
    ui().setSlider("HUD/Gear", 7);
    frame();
    EXPECT_EQ(heard, 1.0f);
    s.setInteractable(false);
    // 0 lies within −1 … 1, so only the interactable flag can be the reason for the refusal.
    ui().setSlider("HUD/Gear", 0);
    frame();
    EXPECT_EQ(s.value(), 1.0f);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"slider \"HUD/Gear\": not interactable"}));
}

}  // namespace
}  // namespace sw
