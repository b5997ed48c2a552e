// A UI authored as scene data: a canvas, a panel, a button bound to operations, a slider bound to
// a float operation; tapping the button through the pointer runs its bindings.
#include "platform/core/scene_loader.h"
#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "support/scene_text.h"
#include "ui_test_support.h"

namespace sw {
namespace {

// Scene text is loaded into the engine, the pointer is driven over it, and this component records
// which bound operations ran. Its two operations are registered under the names the scene data
// uses, so a click or a slider change travels from the UI component through its binding to a
// counter the test can read. The last test covers text that fails to load and the error it leaves.
class Counter : public Component {
public:
    int bumps = 0;
    float level = 0.0f;
    void Bump() { ++bumps; }
    void Level(float v) { level = v; }
};

class UiScene : public test::UiTest {
protected:
    // This static function hides the base one, so it has to call it itself, or the platform's own
    // types would not be registered.
    static void SetUpTestSuite() {
        test::UiTest::SetUpTestSuite();
        // The type and operation names must match the "component" and "op" strings in the scene
        // text.
        registerType<Counter>("Counter").op("Bump", &Counter::Bump).op("Level", &Counter::Level);
    }
    // Returns false when the text is refused; `error` then holds the place and the problem.
    bool build(const std::string& text) {
        return test::buildSceneText(*engine, text, error, "hud.json");
    }
    LoadError error;
};

// Gear follows Panel among the canvas's children and so lies above the panel's full-screen image,
// which would otherwise take its presses. Its value of 5 is outside its range of −1 … 1. Start's
// two bindings act on different objects, one of them the panel that contains the button.
const char* kHud = R"({"objects": [
  {"name": "Game", "components": [{"type": "Counter"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Image", "color": "#00000080"}],
     "children": [
       {"name": "Start", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
           "sizeDelta": [160, 60], "anchoredPosition": [-20, 20]},
          {"type": "Image", "sprite": "button"},
          {"type": "Button", "onClick": [
             {"target": "Game", "component": "Counter", "op": "Bump"},
             {"target": "HUD/Panel", "component": "RectTransform", "op": "Hide"}]}],
        "children": [
          {"name": "Label", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"type": "Text", "text": "START", "alignment": "MiddleCenter", "fontSize": 24}]}]}]},
    {"name": "Gear", "components": [
       {"type": "RectTransform", "sizeDelta": [40, 200]},
       {"type": "Image"},
       {"type": "Slider", "minValue": -1, "maxValue": 1, "value": 5, "direction": "BottomToTop",
        "onValueChanged": [{"target": "Game", "component": "Counter", "op": "Level"}]}]}]}]})";

TEST_F(UiScene, TappingAnAuthoredButtonRunsItsBindings) {
    ASSERT_TRUE(build(kHud)) << error.message();
    frame();
    Counter* game = engine->scene().findPath("Game")->getComponent<Counter>();
    SceneObject* panel = engine->scene().findPath("HUD/Panel");
    SceneObject* label = engine->scene().findPath("HUD/Panel/Start/Label");
    EXPECT_EQ(label->getComponent<Text>()->alignment(), TextAlignment::MiddleCenter);
    // The button sits 20 units in from the bottom-right corner: 620 … 780 × 20 … 80.
    Rect r =
        engine->scene().findPath("HUD/Panel/Start")->getComponent<RectTransform>()->screenRect();
    // The right edge is 800 − 20 = 780 and the width 160, giving 620; the top is 20 + 60 = 80.
    EXPECT_NEAR(r.min.x, 620, 1e-3f);
    EXPECT_NEAR(r.max.y, 80, 1e-3f);
    tap({700, 50});  // on the label, which passes the press to its button
    EXPECT_EQ(game->bumps, 1);
    // The same click ran the second binding, which hid the panel and with it the button inside.
    EXPECT_FALSE(panel->activeSelf());
    tap({700, 50});  // the panel is hidden now: nothing there
    EXPECT_EQ(game->bumps, 1);
}

TEST_F(UiScene, AnAuthoredSliderValueIsClampedSilentlyAndItsBindingGetsTheValue) {
    ASSERT_TRUE(build(kHud)) << error.message();
    Counter* game = engine->scene().findPath("Game")->getComponent<Counter>();
    Slider* gear = engine->scene().findPath("HUD/Gear")->getComponent<Slider>();
    EXPECT_EQ(gear->value(), 1.0f);
    // The clamped value is 1, so a level still at 0 shows that the binding did not run.
    EXPECT_EQ(game->level, 0.0f);  // loading is not a change
    // (190 − 140) / 200 = 0.25 of the way, and −1 + 0.25 × 2 = −0.5.
    ui().pointerDown({400, 190});  // a quarter of the way up: 140 … 340
    frame();
    EXPECT_NEAR(game->level, -0.5f, 1e-5f);
}

TEST_F(UiScene, AnUnknownAlignmentRefusesTheFileAndSaysWhere) {
    EXPECT_FALSE(build(R"({"objects": [{"name": "T", "components": [
        {"type": "RectTransform"}, {"type": "Text", "alignment": "Middle"}]}]})"));
    // Indexes count from 0: the text is the second component of the first object.
    EXPECT_EQ(error.place, "objects[0].components[1].alignment");
    EXPECT_NE(error.problem.find("unknown text alignment \"Middle\""), std::string::npos)
        << error.problem;
}

}  // namespace
}  // namespace sw
