// Sliders: every assignment clamped (and rounded with whole numbers), the value-changed event
// only on a change, also from code, never from the set-without-event; dragging sets the value
// along the slider's rectangle.
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace sw {
namespace {

using test::Layout;

class SliderTest : public test::UiTest {
protected:
    SliderTest() {
        root = &canvas();
        // 200 × 20 canvas units centred on the screen: x from 300 to 500 at scale 1.
        object = &element(*root, "Slider",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {0, 0}});
        slider = &object->addComponent<Slider>();
        slider->onValueChanged().addValueListener([this](float v) { heard.push_back(v); });
    }
    SceneObject* root = nullptr;
    SceneObject* object = nullptr;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

struct ClampCase {
    float min, max;
    bool whole;
    float assigned, expected;
};

TEST_F(SliderTest, EveryAssignmentIsClampedAndRoundedWithWholeNumbers) {
    const float inf = std::numeric_limits<float>::infinity();
    const ClampCase cases[] = {
        {0, 1, false, 1.5f, 1}, {0, 1, false, -2, 0},   {-1, 1, false, -0.25f, -0.25f},
        {0, 1, false, inf, 1},  {0, 1, false, -inf, 0}, {0, 10, true, 2.5f, 2},  // halves to even
        {0, 10, true, 3.5f, 4}, {0, 10, true, 11, 10},  {-5, 5, true, -2.6f, -3},
    };
    for (const auto& c : cases) {
        slider->setValueWithoutNotify(0.123f);
        slider->setWholeNumbers(false);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.assigned);
        EXPECT_EQ(slider->value(), c.expected) << c.assigned << " in " << c.min << " … " << c.max;
    }
}

TEST_F(SliderTest, TheEventFiresOnlyWhenTheValueChanges) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);                // the same value
    slider->setValue(2.0f);                // clamped to 1: a change
    slider->setValue(3.0f);                // clamped to 1 again: none
    slider->setValueWithoutNotify(0.25f);  // a change, silently
    slider->setMaxValue(0.2f);             // the range moves under the value: a change
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.2f}));
    EXPECT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, ANanIsRefusedWithALogLine) {
    LogCapture log;
    slider->setValue(0.4f);
    slider->setValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0.4f);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SliderTest, DraggingSetsTheValueAlongTheRectangleEvenPastItsEnds) {
    slider->setMinValue(-1);
    ui().pointerDown({350, 240});  // a quarter along
    frame();
    EXPECT_NEAR(slider->value(), -0.5f, 1e-5f);
    ui().pointerMove({450, 300});  // off the slider, still held
    frame();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5f);
    ui().pointerMove({900, 300});
    frame();
    EXPECT_EQ(slider->value(), 1.0f);
    ui().pointerUp({900, 300});
    ui().pointerMove({300, 240});  // released: moving no longer drags
    frame();
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, AVerticalSliderReadsUpwardAndMovesItsFillAndHandle) {
    object->getComponent<RectTransform>()->setSizeDelta({20, 200});  // y from 140 to 340
    slider->setDirection(SliderDirection::BottomToTop);
    SceneObject& fill = element(*object, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    SceneObject& handle =
        element(*object, "Handle", {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 10}, {0, 0}});
    slider->setFillRect(fill.getComponent<RectTransform>());
    slider->setHandleRect(handle.getComponent<RectTransform>());
    ui().pointerDown({400, 290});
    frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    Rect f = fill.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(f.min.y, 140, 1e-3f);
    EXPECT_NEAR(f.max.y, 290, 1e-3f);
    EXPECT_NEAR(handle.getComponent<RectTransform>()->screenRect().center().y, 290, 1e-3f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointerButNotCode) {
    slider->setInteractable(false);
    ui().pointerDown({450, 240});
    frame();
    EXPECT_EQ(slider->value(), 0.0f);
    slider->setValue(0.3f);
    EXPECT_EQ(heard, (std::vector<float>{0.3f}));
}

}  // namespace
}  // namespace sw
