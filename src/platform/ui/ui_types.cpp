// Authored fields and bindable operations of the UI components. Scene data example:
//   { "name": "Pause", "components": [
//       { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
//         "sizeDelta": [64, 64], "anchoredPosition": [-8, -8] },
//       { "type": "Image", "sprite": "pause", "color": "#FFFFFFC0" },
//       { "type": "Button", "onClick": [{ "target": "HUD/PausePanel",
//                                          "component": "RectTransform", "op": "Show" }] },
//       { "type": "KeyShortcut", "key": "p" } ] }
// Enumerations are authored by name ("MiddleCenter", "BottomToTop") or by number.
#include "platform/ui/ui_types.h"

#include <array>
#include <string_view>

#include "platform/core/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fps_counter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/steering_wheel.h"

namespace sw {

// Binds the names used in scene data to the UI components: a field pairs a key with the member it
// fills, and an op pairs a name with a method that an event binding such as a Button's onClick can
// call. The two enum readers serve the alignment and direction fields. Registration runs once per
// process, however often it is asked for. The keys appear in authored scenes, so renaming one
// means changing those scenes too.
void readValue(const nlohmann::json& j, LoadContext& ctx, TextAlignment& out) {
    // The list holds bare names, so their order is the one link to the enumerators: "MiddleCenter"
    // is entry 4, counting from 0. Adding or moving a name has to go together with the enum.
    static constexpr std::array<std::string_view, 9> names = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    readNamedEnum(j, ctx, out, names, "text alignment");
}

void readValue(const nlohmann::json& j, LoadContext& ctx, SliderDirection& out) {
    static constexpr std::array<std::string_view, 4> names = {"LeftToRight", "RightToLeft",
                                                              "BottomToTop", "TopToBottom"};
    readNamedEnum(j, ctx, out, names, "slider direction");
}

namespace {

// A field declared in a base class, as a member of the registered class.
template <class Derived, class Base, class F>
F Derived::*inherited(F Base::*member) {
    // A pointer to a Graphic member converts implicitly to a pointer to an Image member, but
    // template argument deduction does not make that conversion, so it is made here. The caller
    // names Derived; Base and F are deduced.
    return member;
}

}  // namespace

void registerUiTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the first registration, so that a repeated call returns without registering the
    // types again.
    done = true;

    registerType<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution_)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
        .field("sortingOrder", &Canvas::sortingOrder_)
        .field("bandAlign", &Canvas::bandAlign_);

    registerType<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .op("Show", &RectTransform::show)
        .op("Hide", &RectTransform::hide);

    // The Graphic members are listed for Image and again for Text; a new one in Graphic can be
    // authored only where it is added to such a list.
    registerType<Image>("Image")
        .field("color", inherited<Image>(&Graphic::color_))
        .field("raycastTarget", inherited<Image>(&Graphic::raycastTarget_))
        .field("sprite", &Image::sprite_)
        .field("material", &Image::material_)
        .op("SetSprite", &Image::setSprite);

    registerType<FpsCounter>("FpsCounter")
        .field("measure", &FpsCounter::measure)
        .field("updateInterval", &FpsCounter::updateInterval);

    registerType<Text>("Text")
        .field("color", inherited<Text>(&Graphic::color_))
        .field("raycastTarget", inherited<Text>(&Graphic::raycastTarget_))
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("font", &Text::font_)
        .op("SetText", &Text::setText);

    registerType<Button>("Button")
        .field("interactable", inherited<Button>(&Selectable::interactable_))
        .field("focusable", inherited<Button>(&Selectable::focusable_))
        .field("defaultFocus", inherited<Button>(&Selectable::defaultFocus_))
        .field("onClick", &Button::onClick_);

    // The value key is tied to the member itself, while a binding goes through setValue, so code
    // placed in the setter is not reached by way of the field.
    registerType<Slider>("Slider")
        .field("interactable", inherited<Slider>(&Selectable::interactable_))
        .field("focusable", inherited<Slider>(&Selectable::focusable_))
        .field("defaultFocus", inherited<Slider>(&Selectable::defaultFocus_))
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("onValueChanged", &Slider::onValueChanged_)
        .op("SetValue", &Slider::setValue);

    // Of the Selectable members offered for Button and Slider, only interactable is offered here;
    // focusable and defaultFocus are not keys of a wheel.
    registerType<SteeringWheel>("SteeringWheel")
        .field("interactable", inherited<SteeringWheel>(&Selectable::interactable_))
        .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle_)
        .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed_);

    registerType<KeyShortcut>("KeyShortcut").field("key", &KeyShortcut::key_);
}

}  // namespace sw
