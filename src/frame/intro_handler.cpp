/*
 * Runs the intro as a chain of delayed calls: CallCaptain comes 10.5 s after start and
 * CaptainTextOff 0.1 s later, so "MainMenu" is requested at about 10.6 s unless SkipIntro asks for
 * it sooner.
 */
#include "frame/intro_handler.h"

#include "platform/core/engine.h"

namespace game {

namespace {

// An empty reference is skipped, so the timeline still runs without it.
void show(const sw::Ref<sw::SceneObject>& object, bool shown) {
    if (sw::SceneObject* o = object.get())
        o->setActive(shown);
}

}  // namespace

void IntroHandler::awake() {
    show(Admiral, false);
    show(Captain, false);
}

void IntroHandler::start() {
    show(Admiral, true);
    invoke("CallCaptain", 10.5f);
}

// Nothing here shows the captain: the intro's own animation may.
void IntroHandler::CallCaptain() {
    show(Admiral, false);
    invoke("CaptainTextOff", 0.1f);
}

void IntroHandler::CaptainTextOff() {
    show(Captain, false);
    engine().scenes().loadScene("MainMenu");
}

void IntroHandler::SkipIntro() {
    engine().scenes().loadScene("MainMenu");
}

}  // namespace game
