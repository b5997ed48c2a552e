// The keys' focus: where an arrow moves it, which controls it may land on, what Return and a
// slider's own arrows do, when it shows and hides, and how keys share out between it and the
// buttons' key shortcuts.
#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace sw {
namespace {

using test::Layout;

// --- where an arrow goes ---

Rect at(float x, float y, float size = 40.0f) {
    // The square is centred on (x, y), so at(100, 100) spans 80 to 120 both ways. Tests can then
    // reason in centre-to-centre distances.
    return {{x - size / 2, y - size / 2}, {x + size / 2, y + size / 2}};
}

TEST(FocusNavigation, TheNearestAlongTheLineWinsAndNothingBehindCounts) {
    // A row of three at y 100, one straight above the middle, one above and far to the side.
    const std::vector<Rect> targets = {at(100, 100), at(300, 100), at(500, 100), at(300, 300),
                                       at(560, 180)};
    // `expected` is an index into `targets`, or -1 when no target lies that way.
    struct Case {
        Rect from;
        FocusDirection direction;
        int expected;
    };
    // Most starts are themselves entries of `targets`, so these cases also need the search to pass
    // over the start. From targets[2], target 4 is 60 to the right and 80 up, which lets it answer
    // both Right and Up. The last start is a 300-unit square reaching from y -50 to 250: no target
    // has its centre below 100, so Down finds nothing.
    const Case cases[] = {
        {targets[0], FocusDirection::Right, 1},  // the nearer of two in line
        {targets[1], FocusDirection::Left, 0},
        {targets[2], FocusDirection::Right, 4},   // a little up still counts as right
        {targets[4], FocusDirection::Right, -1},  // nothing further that way
        {targets[0], FocusDirection::Left, -1},
        {targets[1], FocusDirection::Up, 3},    // straight above beats nearer (80 up, 260 off)
        {targets[3], FocusDirection::Down, 1},  // straight below beats the far corners
        {targets[2], FocusDirection::Up, 4},    // up and a little to the side is still up
        {targets[4], FocusDirection::Down, 2},
        {targets[3], FocusDirection::Right, 4},  // a target only a little ahead still counts
        {at(300, 100, 300), FocusDirection::Down, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.center().x << "," << c.from.center().y
                                        << " direction " << static_cast<int>(c.direction));
        EXPECT_EQ(nearestInDirection(c.from, targets, c.direction), c.expected);
    }
}

TEST(FocusNavigation, TiesGoToTheEarlierTargetAndTheStartIsNeverChosen) {
    // Going up from (200, 200), both other squares are 100 up and 100 to the side, an exact tie,
    // so index 1 wins over index 2.
    const std::vector<Rect> targets = {at(200, 200), at(100, 300), at(300, 300)};
    EXPECT_EQ(nearestInDirection(targets[0], targets, FocusDirection::Up), 1);
    // The start and the lone target are separate objects with equal corners, so the start has to
    // be ruled out by its position; the function is given no index for it.
    EXPECT_EQ(nearestInDirection(at(200, 300), {at(200, 300)}, FocusDirection::Right), -1);
}

// --- the focus on a screen ---

class FocusTest : public test::UiTest {
protected:
    // One button under test. `clicks` counts presses from whatever source: the focus, a shortcut
    // or a tap.
    struct Control {
        SceneObject* object;
        Button* button;
        int clicks = 0;
    };

    FocusTest() { root = &canvas(); }

    // A 100 × 60 button centred at (x, y) from the screen's centre, counting its clicks.
    Control& button(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
        // The values are minimum anchor, maximum anchor, pivot, size and position. With both
        // anchors and the pivot at one half, (x, y) is the offset of the button's centre from its
        // parent's centre, with y growing upwards.
        SceneObject& o = element(parent ? *parent : *root, name,
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, {x, y}});
        // Each Control has its own heap allocation because the click listener and the tests keep
        // references to it. Stored by value, it would move when the vector grows and leave those
        // references dangling.
        controls.push_back(std::make_unique<Control>());
        Control& c = *controls.back();
        c.object = &o;
        c.button = &o.addComponent<Button>();
        c.button->onClick().addListener([&c] { ++c.clicks; });
        return c;
    }
    KeyShortcut& shortcut(Control& c, const std::string& key) {
        auto& k = c.object->addComponent<KeyShortcut>();
        k.setKey(key);
        return k;
    }
    // An overlay over the whole screen that takes the taps of what it covers.
    SceneObject& overlay(const std::string& name) {
        // Anchors from 0 to 1 with no extra size stretch it over its parent. What is made later is
        // drawn on top, so tests create the overlay after the buttons it should cover.
        return element(*root, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    }

    // One full press takes two frames, one with the key down and one after its release. The second
    // frame matters when the same key comes twice in a row: without it the next press would not
    // start from a released key.
    void key(const std::string& name) {
        engine->service<Input>().keyEvent(name, true);
        frame();
        engine->service<Input>().keyEvent(name, false);
        frame();
    }
    // The name of the focused object, or an empty string while no focus shows. Names should differ
    // within one screen for a check to tell its controls apart.
    std::string focused() {
        Selectable* s = ui().focus().focused();
        return s ? s->object().name() : "";
    }

    // The canvas that `button` and `overlay` build on by default. Tests that loop over cases point
    // it at a fresh canvas each time.
    SceneObject* root = nullptr;
    std::vector<std::unique_ptr<Control>> controls;
};

TEST_F(FocusTest, TheFirstArrowShowsTheDefaultThenArrowsMoveAndReturnPresses) {
    Control& left = button("Left", -150, 0);
    Control& middle = button("Middle", 0, 0);
    Control& right = button("Right", 150, 0);
    button("Below", 0, -120);
    middle.button->setDefaultFocus(true);
    frame();
    EXPECT_EQ(focused(), "") << "hidden until a key asks for it";

    key("right");
    EXPECT_EQ(focused(), "Middle") << "the marked default, not moved by the key that showed it";
    key("right");
    EXPECT_EQ(focused(), "Right");
    key("right");
    EXPECT_EQ(focused(), "Right") << "nothing further that way";
    key("down");
    EXPECT_EQ(focused(), "Below");
    key("up");
    // Two lefts end on Left whether up led to Middle or to Right, since a surplus left at the end
    // of the row changes nothing.
    key("left");
    key("left");
    EXPECT_EQ(focused(), "Left");
    key("return");
    key("enter");
    EXPECT_EQ(left.clicks, 2);
    EXPECT_EQ(middle.clicks + right.clicks, 0);
}

// First stands to the right of Second, so choosing the leftmost button would fail here; the order
// in which they were made decides.
TEST_F(FocusTest, WithoutAMarkedDefaultTheFirstInDrawingOrderIsTaken) {
    button("First", 150, 0);
    button("Second", -150, 0);
    frame();
    key("down");
    EXPECT_EQ(focused(), "First");
}

TEST_F(FocusTest, OnlyUsableFocusableUncoveredButtonsAndSlidersAreCandidates) {
    struct Case {
        // Makes the middle button unusable in one particular way, after the whole row exists.
        const char* name;
        std::function<void(Control&)> spoil;
    };
    const Case cases[] = {
        {"hidden", [](Control& c) { c.object->setActive(false); }},
        {"not interactable", [](Control& c) { c.button->setInteractable(false); }},
        {"disabled", [](Control& c) { c.button->setEnabled(false); }},
        {"not focusable", [](Control& c) { c.button->setFocusable(false); }},
        {"covered",
         [this](Control& c) {
             // The cover copies the button's position and its 100 × 60 size, and being made last
             // it is drawn on top. `root` is read when the lambda runs, so the cover lands on the
             // current case's canvas, not on the one from the fixture's start.
             Vec2 where = c.object->getComponent<RectTransform>()->anchoredPosition();
             element(*root, "Lock", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60}, where});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's canvas is switched off so that its buttons cannot be candidates, and
        // the focus is hidden so that the first key again shows it instead of moving it.
        root->setActive(false);
        root = &canvas(std::string("Canvas ") + c.name);
        ui().focus().hide();
        button("A", -150, 0);
        Control& spoilt = button("B", 0, 0);
        button("C", 150, 0);
        c.spoil(spoilt);
        frame();
        // Left brings the focus up on A, the first made. Right would then meet B at a distance of
        // 150, but has to go on to C at 300.
        key("left");
        key("right");
        EXPECT_EQ(focused(), "C") << "steps over B";
        key("return");
        EXPECT_EQ(spoilt.clicks, 0);
    }
}

TEST_F(FocusTest, APanelOverTheFocusTakesItAndGivesItBackWhenItCloses) {
    button("Settings", -150, 0);
    Control& play = button("Play", 150, 0);
    play.button->setDefaultFocus(true);
    SceneObject& panel = overlay("Panel");
    button("Back", 0, 100, &panel);
    button("Other", 0, -100, &panel);
    panel.setActive(false);
    frame();
    // The first left shows the focus on Play, the default, and the second moves it to Settings.
    // Leaving the default matters: otherwise the last check could not tell a remembered place from
    // a fresh start.
    key("left");
    key("left");
    ASSERT_EQ(focused(), "Settings");

    panel.setActive(true);
    frame();
    EXPECT_EQ(focused(), "Back") << "the panel's first button: nothing under it can be reached";
    key("down");
    EXPECT_EQ(focused(), "Other");
    // Settings does lie to the left, but under the panel, so the focus stays.
    key("left");
    EXPECT_EQ(focused(), "Other");

    panel.setActive(false);
    frame();
    EXPECT_EQ(focused(), "Settings") << "back where it was, not on the screen's default";
}

TEST_F(FocusTest, ItRestsWhileNothingCanTakeItAndComesBackForTheNextPanel) {
    Control& start = button("Start", 0, 0);
    frame();
    key("down");
    key("return");
    ASSERT_EQ(start.clicks, 1);
    start.object->setActive(false);  // driving: nothing on screen for the keys
    frame();
    EXPECT_EQ(focused(), "");
    // A key that finds nothing to focus must not make the screen forget that the keys are in use,
    // which the next panel relies on.
    key("up");
    EXPECT_EQ(focused(), "");

    SceneObject& failed = overlay("Failed");
    button("Restart", 0, 0, &failed);
    // No key is sent after the panel appears; the frame alone gives it the focus.
    frame();
    EXPECT_EQ(focused(), "Restart") << "once the keys were in use, a new panel gets the focus";
}

TEST_F(FocusTest, APointerHidesItAndTheNextKeyBringsItBackOnTheDefault) {
    button("A", -150, 0);
    button("B", 150, 0);
    frame();
    key("down");
    key("right");
    ASSERT_EQ(focused(), "B");
    // The tap is near the bottom-left corner, clear of both buttons, so it hides the focus without
    // pressing anything.
    tap({10, 10});
    EXPECT_EQ(focused(), "");
    key("return");
    EXPECT_EQ(focused(), "A") << "Return with nothing shown only brings the focus up";
    EXPECT_EQ(controls[0]->clicks, 0);
}

TEST_F(FocusTest, ASliderTakesItsOwnArrowsAndPassesTheOthersOn) {
    struct Case {
        SliderDirection direction;
        bool whole;
        float max;
        const char* increase;  // the key that raises the value
        const char* leave;     // a key across the slider, which moves the focus away
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, false, 1.0f, "right", "down"},
        {SliderDirection::RightToLeft, false, 1.0f, "left", "down"},
        {SliderDirection::BottomToTop, false, 1.0f, "up", "right"},
        {SliderDirection::LeftToRight, true, 5.0f, "right", "down"},  // at least a whole step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.increase);
        root->setActive(false);
        root = &canvas();
        ui().focus().hide();
        SceneObject& o =
            element(*root, "Volume", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40}, {0, 0}});
        auto& slider = o.addComponent<Slider>();
        slider.setDirection(c.direction);
        slider.setMaxValue(c.max);
        slider.setWholeNumbers(c.whole);
        // Continuous sliders start at 0.5 and should step to 0.6. The whole-number one starts at
        // 2.5 + 0.5 = 3 and should reach 4, as a tenth of its range would be just 0.5.
        slider.setValue(c.max / 2 + (c.whole ? 0.5f : 0.0f));
        std::vector<float> heard;
        // Added after the starting value is set, so that change is not heard. It does cover the
        // key that shows the focus: for the upright slider that is its own raising key, and the
        // single entry expected below proves that showing it left the value alone.
        slider.onValueChanged().addValueListener([&heard](float v) { heard.push_back(v); });
        // Back lies both below and to the right of the slider, so either leaving key can reach it.
        button("Back", 150, -150);
        frame();
        key("up");
        ASSERT_EQ(focused(), "Volume");
        const float start = slider.value();
        key(c.increase);
        const float step = c.whole ? 1.0f : 0.1f;
        EXPECT_FLOAT_EQ(slider.value(), start + step);
        ASSERT_EQ(heard.size(), 1u) << "a key step is a change like a drag";
        key("return");
        EXPECT_FLOAT_EQ(slider.value(), start + step) << "Return does nothing on a slider";
        key(c.leave);
        EXPECT_EQ(focused(), "Back");
    }
}

TEST_F(FocusTest, TheStickMovesOneStepPerPush) {
    button("Top", 0, 100);
    button("Middle", 0, 0);
    button("Bottom", 0, -100);
    frame();
    Input& input = engine->service<Input>();
    // Sends one reading and runs one frame. There is no release as with `key`, so a push lasts
    // until a later reading ends it; negative values point down.
    auto stick = [&](float v) {
        input.axisEvent("Vertical", v);
        frame();
    };
    stick(-0.9f);
    EXPECT_EQ(focused(), "Top") << "the first push brings it up";
    stick(-1.0f);
    stick(-0.6f);
    EXPECT_EQ(focused(), "Top") << "held down, it moves no further";
    // The stick need not return to exactly zero: 0.2 is enough to end the push, so -0.8 counts as
    // a new one and steps down from Top.
    stick(0.2f);
    stick(-0.8f);
    EXPECT_EQ(focused(), "Middle");
    stick(0.0f);
    stick(0.7f);
    EXPECT_EQ(focused(), "Top");
}

// --- keys shared with the key shortcuts ---

TEST_F(FocusTest, ShortcutsTakeTheirKeysUntilTheFocusShows) {
    Control& next = button("Next", 300, 0);
    Control& play = button("Play", 0, -150);
    Control& back = button("Back", -300, 150);
    shortcut(next, "right");
    shortcut(play, "return");
    shortcut(back, "escape");
    frame();
    key("right");
    key("return");
    EXPECT_EQ(next.clicks, 1);
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(focused(), "") << "keys the screen answers do not bring up the focus";

    key("down");  // answered by no shortcut
    ASSERT_EQ(focused(), "Next");
    // From Next, Play is 300 to the left and 150 down, while Back is 600 to the left, so Play is
    // taken.
    key("left");
    EXPECT_EQ(focused(), "Play");
    // Right is also Next's shortcut, but with the focus showing it just moves there. Return then
    // presses Next through the focus and leaves Play's own Return shortcut silent.
    key("right");
    key("return");
    EXPECT_EQ(next.clicks, 2) << "only the focus's press, not the shortcut's too";
    EXPECT_EQ(play.clicks, 1);
    key("escape");
    EXPECT_EQ(back.clicks, 1) << "other keys stay the shortcuts'";
}

TEST_F(FocusTest, AShortcutWhoseButtonIsHiddenStillKeepsItsKeyFromTheFocus) {
    Control& previous = button("Previous", -300, 0);
    // Gives the focus somewhere to go, so the empty result below comes from the reserved key and
    // not from a lack of candidates.
    button("Play", 0, -150);
    shortcut(previous, "left");
    previous.object->setActive(false);
    frame();
    key("left");
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(previous.clicks, 0);
}

TEST_F(FocusTest, ACoveredShortcutIsNotPressedAndOneAnyKeyTakesEveryKey) {
    Control& back = button("Back", -300, 150);
    Control& title = button("Title", 0, 0);
    shortcut(back, "escape");
    shortcut(title, "any");
    SceneObject& card = overlay("Card");
    Control& close = button("Close", 0, 0, &card);
    shortcut(close, "escape");
    frame();
    key("escape");
    EXPECT_EQ(close.clicks, 1);
    EXPECT_EQ(back.clicks + title.clicks, 0) << "the card covers both";
    card.setActive(false);
    frame();
    // Down and Return would normally bring up the focus; here each of the four keys presses Title
    // instead.
    for (const char* k : {"space", "down", "return", "pad-a"})
        key(k);
    EXPECT_EQ(title.clicks, 4);
    EXPECT_EQ(focused(), "");
}

TEST_F(FocusTest, AKeyDoesNotPressTheButtonThatItsOwnPressOpened) {
    Control& pause = button("Pause", 300, 150);
    shortcut(pause, "escape");
    SceneObject& panel = overlay("PausePanel");
    Control& resume = button("Resume", 0, 0, &panel);
    shortcut(resume, "escape");
    panel.setActive(false);
    // The click opens the panel while Escape is still being handled, and Resume answers the same
    // key. If that press reached Resume too, the panel would close at once.
    pause.button->onClick().addListener([&panel] { panel.setActive(true); });
    resume.button->onClick().addListener([&panel] { panel.setActive(false); });
    frame();
    key("escape");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(resume.clicks, 0);
    // A new press goes to Resume, as the panel now covers Pause. Closing the panel uncovers Pause,
    // which must not answer this same press, so its count stays at 1.
    key("escape");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(pause.clicks, 1);
}

TEST_F(FocusTest, AControllersMenuButtonsWorkLikeTheirKeys) {
    Control& a = button("A", -150, 0);
    Control& b = button("B", 150, 0);
    shortcut(b, "escape");
    frame();
    // The first pad key shows the focus on A, the next two go to B and back. "pad-a" then presses
    // A like Return, and "pad-b" acts as Escape, pressing B by its shortcut although A holds the
    // focus.
    key("pad-down");
    key("pad-right");
    key("pad-left");
    key("pad-a");
    key("pad-b");
    EXPECT_EQ(a.clicks, 1);
    EXPECT_EQ(b.clicks, 1);
}

}  // namespace
}  // namespace sw
