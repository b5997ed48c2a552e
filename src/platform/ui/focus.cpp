/*
 * Turns the keys and stick pushes of a frame into focus moves, slider steps or button taps.
 * frameEnd scans the canvases once, settles the focus on what it found and judges every key
 * against that same scan; taps are sent last, and a fresh scan then settles the focus again.
 * Whether the focus is shown and which control has it are kept apart, so it can be wanted while no
 * control holds it.
 */
#include "platform/ui/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_service.h"

namespace sw {

namespace {

std::optional<FocusDirection> directionOf(const std::string& key) {
    if (key == "up")
        return FocusDirection::Up;
    if (key == "down")
        return FocusDirection::Down;
    if (key == "left")
        return FocusDirection::Left;
    if (key == "right")
        return FocusDirection::Right;
    return std::nullopt;
}

bool isConfirm(const std::string& key) {
    return key == "return" || key == "enter";
}

Rect screenRectOf(const Selectable& s) {
    const RectTransform* rt = s.object().getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// +1 or −1 when the key runs along the slider (toward its maximum or its minimum), else 0.
int sliderStepFor(const Slider& slider, FocusDirection d) {
    const bool horizontalKey = d == FocusDirection::Left || d == FocusDirection::Right;
    const bool horizontalSlider = slider.direction() == SliderDirection::LeftToRight ||
                                  slider.direction() == SliderDirection::RightToLeft;
    if (horizontalKey != horizontalSlider)
        return 0;
    // Left on a right-to-left slider starts as -1 and is reversed to +1, because its maximum lies
    // on the left.
    int step = d == FocusDirection::Right || d == FocusDirection::Up ? 1 : -1;
    const bool reversed = slider.direction() == SliderDirection::RightToLeft ||
                          slider.direction() == SliderDirection::TopToBottom;
    return reversed ? -step : step;
}

void stepSlider(Slider& slider, int sign) {
    float step = (slider.maxValue() - slider.minValue()) * Focus::kSliderStep;
    // A whole-number range of 0 to 3 gives 0.3, which would round to no step at all, so at least 1
    // is used; 0 to 20 steps by 2.
    if (slider.wholeNumbers())
        step = std::max(1.0f, std::round(step));
    slider.setValue(slider.value() + static_cast<float>(sign) * step);
}

}  // namespace

Selectable* Focus::focused() const {
    return shown_ ? current_.get() : nullptr;
}

void Focus::focusOn(Selectable& control) {
    const Scan s = scan();
    if (!contains(s, &control))
        return;
    shown_ = true;
    current_ = &control;
}

void Focus::hide() {
    shown_ = false;
    current_.reset();
    // Dropping the covered control too makes the next key start from the screen's default, not
    // from an old place.
    covered_.reset();
}

bool Focus::uncovered(const SceneObject& object, const Scan& s) const {
    const RectTransform* rt = object.getComponent<RectTransform>();
    return rt && ui_.pressTargetAt(rt->screenRect().center(), s.graphics) == &object;
}

Focus::Scan Focus::scan() const {
    Scan s;
    s.graphics = ui_.graphicsInDrawOrder();
    for (Canvas* canvas : ui_.canvases()) {
        for (Selectable* c : canvas->object().getComponentsInChildren<Selectable>(false)) {
            const bool control = dynamic_cast<Button*>(c) || dynamic_cast<Slider*>(c);
            if (control && c->focusable() && c->usable() && uncovered(c->object(), s))
                s.candidates.push_back(c);
        }
        // Hidden shortcuts are collected as well: a key that one of them answers counts as bound
        // and does not wake the focus.
        for (KeyShortcut* k : canvas->object().getComponentsInChildren<KeyShortcut>(true))
            s.shortcuts.push_back(k);
    }
    return s;
}

bool Focus::contains(const Scan& s, const Selectable* candidate) {
    return candidate &&
           std::find(s.candidates.begin(), s.candidates.end(), candidate) != s.candidates.end();
}

void Focus::settle(const Scan& s) {
    if (!shown_)
        return;
    Selectable* current = current_.get();
    if (contains(s, current))
        return;
    // Still there and usable, only covered (an ad card, a panel over it): come back to it later.
    if (current && current->usable())
        covered_ = current;
    // A control saved just above is not a candidate in this scan, so this matches only one that
    // was covered earlier.
    if (contains(s, covered_.get())) {
        current_ = covered_;
        covered_.reset();
        return;
    }
    Selectable* pick = s.candidates.empty() ? nullptr : s.candidates.front();
    for (Selectable* c : s.candidates)
        if (c->defaultFocus()) {
            pick = c;
            break;
        }
    // With no candidates this becomes null while shown_ stays true, so a later settle can pick a
    // control without another key.
    current_ = pick;
}

void Focus::wake(const Scan& s) {
    shown_ = true;
    settle(s);
}

void Focus::move(FocusDirection direction, const Scan& s) {
    Selectable* from = current_.get();
    if (!from)
        return;
    // A slider keeps the keys along its axis, even at the end of its range; keys across it move
    // the focus on.
    if (auto* slider = dynamic_cast<Slider*>(from))
        if (int sign = sliderStepFor(*slider, direction); sign != 0) {
            stepSlider(*slider, sign);
            return;
        }
    std::vector<Rect> rects;
    std::vector<Selectable*> others;
    for (Selectable* c : s.candidates)
        if (c != from) {
            rects.push_back(screenRectOf(*c));
            others.push_back(c);
        }
    int to = nearestInDirection(screenRectOf(*from), rects, direction);
    if (to >= 0)
        current_ = others[static_cast<size_t>(to)];
}

std::optional<FocusDirection> Focus::stickMove() {
    // The window turns the stick's sideways push into the left and right keys; up and down stay
    // an axis there (the keys up and down are the triggers'), so the focus reads them here.
    float v = engine_.service<Input>().analogAxis("Vertical");
    // Pushes of 0.2, 0.6, 0.8, 0.3 and 0.6 give zones 0, 1, 1, 0 and 1, so only the second and the
    // last move the focus.
    int zone = v >= kStickPush ? 1 : v <= -kStickPush ? -1 : 0;
    if (zone == stickZone_)
        return std::nullopt;
    stickZone_ = zone;
    if (zone == 0)
        return std::nullopt;
    return zone > 0 ? FocusDirection::Up : FocusDirection::Down;
}

void Focus::frameEnd() {
    const Input& input = engine_.service<Input>();
    // Read before the early return, so that the zone follows the stick while the focus is hidden
    // too.
    std::optional<FocusDirection> stick = stickMove();
    if (input.keysPressed().empty() && !stick && !shown_)
        return;
    const Scan s = scan();
    settle(s);

    // Decide every key first and tap afterwards, so that what a tap opens (a panel and its
    // buttons) cannot take the same key press too.
    const int64_t frame = engine_.time().frameCount();
    std::vector<Ref<SceneObject>> taps;
    auto navigate = [&](std::optional<FocusDirection> direction, bool confirm) {
        Selectable* current = focused();
        // Confirm on a slider carries no direction either, so the key is used up without effect.
        if (confirm && dynamic_cast<Button*>(current))
            taps.emplace_back(&current->object());
        else if (direction)
            move(*direction, s);
    };
    for (const std::string& key : input.keysPressed()) {
        std::optional<FocusDirection> direction = directionOf(key);
        const bool confirm = isConfirm(key);
        // The focus is looked up again for each key: after one key has woken it, an arrow later in
        // the same frame already moves it.
        if ((direction || confirm) && focused()) {
            navigate(direction, confirm);
            continue;
        }
        bool bound = false;
        for (KeyShortcut* k : s.shortcuts) {
            if (!k->answers(key))
                continue;
            // Set even when the button cannot be tapped now, so the key then does nothing instead
            // of waking the focus.
            bound = true;
            auto* button = k->object().getComponent<Button>();
            Ref<SceneObject> target(&k->object());
            // A target already in the list is not added again, so two shortcuts on one object tap
            // it once.
            if (k->isActiveAndEnabled() && k->readyIn(frame) && button && button->usable() &&
                uncovered(k->object(), s) &&
                std::find(taps.begin(), taps.end(), target) == taps.end())
                taps.push_back(target);
        }
        if (!bound && (direction || confirm))
            wake(s);
    }
    if (stick) {
        if (focused())
            navigate(stick, false);
        else
            wake(s);
    }

    for (const Ref<SceneObject>& t : taps)
        if (SceneObject* o = t.get())
            ui_.tap(*o);
    // The taps may have opened or closed panels, so the earlier scan no longer serves.
    if (!taps.empty())
        settle(scan());
}

}  // namespace sw
