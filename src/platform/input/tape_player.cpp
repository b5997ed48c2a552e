/*
 * Replays a recorded tape by walking its events once, front to back, with a cursor that deliver
 * moves on and nothing moves back, so frames are to be asked for in rising order, after
 * restoreStart and each before it runs.
 */
#include "platform/input/tape_player.h"

#include "platform/input/input.h"
#include "platform/ui/ui_service.h"

namespace sw {

void TapePlayer::restoreStart() {
    engine_.restoreClockState(tape_.start);
    engine_.setScreenSize(tape_.screenWidth, tape_.screenHeight);
}

float TapePlayer::deliver(size_t frame) {
    using Kind = TapeEvent::Kind;
    // Relies on events standing in frame order, since the loop stops at the first later one. With
    // events at frames 0, 1, 2 and 5, deliver(2) straight after deliver(0) hands over those of 1
    // and 2 and leaves the cursor on 5.
    while (next_ < tape_.events.size() && tape_.events[next_].frame <= frame) {
        const TapeEvent& e = tape_.events[next_++];
        switch (e.kind) {
            case Kind::Key:
                engine_.service<Input>().keyEvent(e.name, e.down);
                break;
            case Kind::Axis:
                engine_.service<Input>().axisEvent(e.name, e.value);
                break;
            case Kind::Scroll:
                engine_.service<Input>().scrollEvent(e.value);
                break;
            case Kind::PointerDown:
                engine_.service<UiService>().pointerDown(e.position, e.pointer);
                break;
            case Kind::PointerMove:
                engine_.service<UiService>().pointerMove(e.position, e.pointer);
                break;
            case Kind::PointerUp:
                engine_.service<UiService>().pointerUp(e.position, e.pointer);
                break;
            case Kind::PointerCancel:
                engine_.service<UiService>().pointerCancel(e.pointer);
                break;
            case Kind::Press:
                engine_.service<UiService>().pressButton(e.name);
                break;
            case Kind::Slider:
                engine_.service<UiService>().setSlider(e.name, e.value);
                break;
            case Kind::Screen:
                // The size travels in the float position, so it is cast back to whole pixels.
                engine_.setScreenSize(static_cast<int>(e.position.x),
                                      static_cast<int>(e.position.y));
                break;
        }
    }
    // Past the last recorded frame the time is 0, though events due by then were still handed
    // over.
    return frame < tape_.frameTimes.size() ? tape_.frameTimes[frame] : 0.0f;
}

}  // namespace sw
