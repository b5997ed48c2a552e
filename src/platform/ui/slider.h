// A slider: a value between a minimum and a maximum, set by pressing and dragging along its
// rectangle or by code. Every assignment is clamped (and rounded with whole numbers); the
// value-changed event fires, with the new value, only when the value changes, also when code
// assigns it. The fill and handle rectangles, when given, follow the value through their anchors.
#pragma once

#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/selectable.h"

namespace sw {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 … 1 along the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding clamps the value again (firing the event if it moves).
    void setMinValue(float min);
    void setMaxValue(float max);
    void setWholeNumbers(bool whole);

    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection direction);

    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setFillRect(RectTransform* rect);
    void setHandleRect(RectTransform* rect);

    Event& onValueChanged() { return onValueChanged_; }

    void awake() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

private:
    friend void registerUiTypes();

    float clampValue(float value) const;
    void set(float value, bool notify);
    void setFromPointer(Vec2 screen);
    void updateVisuals();
    bool horizontal() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Event onValueChanged_;
};

}  // namespace sw
