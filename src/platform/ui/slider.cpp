/*
 * Turns assignments by code and pointer positions into one clamped value, and mirrors that value
 * onto the anchors of the fill and the handle. Assignments pass through set(), which drops NaN and
 * unchanged values, while awake() writes the value directly and so fires no event. A press or drag
 * becomes a fraction along the rectangle and enters through setNormalizedValue().
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace sw {

float Slider::clampValue(float v) const {
    if (v < minValue_)
        v = minValue_;
    if (v > maxValue_)
        v = maxValue_;
    if (wholeNumbers_)
        v = static_cast<float>(roundToInt(v));
    return v;
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::line("Slider \"" + name() + "\": ignored a value that is not a number");
        return;
    }
    float clamped = clampValue(v);
    // Compares after clamping: in a range of 0 to 1 with the value at 1, assigning 5 changes
    // nothing and fires nothing.
    if (clamped == value_)
        return;
    value_ = clamped;
    updateVisuals();
    if (notify)
        onValueChanged_.invoke(value_);
}

void Slider::setValue(float value) {
    set(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    set(value, false);
}

float Slider::normalizedValue() const {
    float range = maxValue_ - minValue_;
    return range > 0.0f ? clamp01((value_ - minValue_) / range) : 0.0f;
}

void Slider::setNormalizedValue(float normalized) {
    setValue(minValue_ + clamp01(normalized) * (maxValue_ - minValue_));
}

void Slider::setMinValue(float min) {
    minValue_ = min;
    setValue(value_);
    // set() skips the redraw when the value stays put, yet its fraction may have moved: value 5 in
    // 0 … 10 sits at 0.5, but at 0.75 once the minimum is −10.
    updateVisuals();
}

void Slider::setMaxValue(float max) {
    maxValue_ = max;
    setValue(value_);
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

void Slider::setDirection(SliderDirection direction) {
    direction_ = direction;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    updateVisuals();
}

void Slider::awake() {
    // The authored value obeys the same rules as any assignment; loading is not a change.
    value_ = std::isnan(value_) ? minValue_ : clampValue(value_);
    updateVisuals();
}

bool Slider::horizontal() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    // The base class refuses the press when the control is unusable or another pointer holds it;
    // the value must not jump then.
    if (isPressed() && pressedBy() == e.pointerId)
        setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (usable() && isPressed() && pressedBy() == e.pointerId)
        setFromPointer(e.position);
}

void Slider::setFromPointer(Vec2 screen) {
    const RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt)
        return;
    Rect r = rt->rect();
    Vec2 local = rt->screenToLocal(screen);
    float length = horizontal() ? r.width() : r.height();
    if (length <= 0.0f)
        return;
    // With r.min.x = −100 and a length of 200, local.x = 50 gives 0.75; a reversed slider turns
    // that into 0.25.
    float t = horizontal() ? (local.x - r.min.x) / length : (local.y - r.min.y) / length;
    t = clamp01(t);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 min = fill->anchorMin(), max = fill->anchorMax();
        if (reversed()) {
            // A reversed fill grows from the far end: n = 0.25 spans the anchors 0.75 to 1.
            min[axis] = 1.0f - n;
            max[axis] = 1.0f;
        } else {
            min[axis] = 0.0f;
            max[axis] = n;
        }
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = reversed() ? 1.0f - n : n;
        handle->setAnchors(min, max);
    }
}

}  // namespace sw
