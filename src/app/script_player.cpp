/*
 * Walks a time-ordered script with one index and passes each event to the input or UI service. The
 * index only moves forward, so no event is delivered twice, and several events that fall due in
 * one call go out in script order.
 */
#include "app/script_player.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_service.h"

namespace sw::app {

void ScriptPlayer::deliverUpTo(double time) {
    // The slack covers rounding in a summed clock: ten steps of 0.1 make 0.9999999999999999, and
    // an event at 1.0 would otherwise wait for another frame.
    while (next_ < script_.events.size() && script_.events[next_].time <= time + 1e-9) {
        deliver(script_.events[next_]);
        ++next_;
    }
}

void ScriptPlayer::deliver(const InputEvent& e) {
    switch (e.verb) {
        case InputEvent::Verb::Key:
            engine_.service<Input>().keyEvent(e.target, e.down);
            break;
        case InputEvent::Verb::TouchDown:
            engine_.service<UiService>().pointerDown({e.x, e.y}, e.pointer);
            break;
        case InputEvent::Verb::TouchMove:
            engine_.service<UiService>().pointerMove({e.x, e.y}, e.pointer);
            break;
        case InputEvent::Verb::TouchUp:
            engine_.service<UiService>().pointerUp({e.x, e.y}, e.pointer);
            break;
        case InputEvent::Verb::Press:
            engine_.service<UiService>().pressButton(e.target);
            break;
        case InputEvent::Verb::Slider:
            engine_.service<UiService>().setSlider(e.target, e.value);
            break;
        case InputEvent::Verb::Scroll:
            engine_.service<Input>().scrollEvent(e.value);
            break;
    }
}

}  // namespace sw::app
