/*
 * Polls for the key each frame and, when it goes down, invokes the same click handlers as the
 * button it sits on. The tests run in order: a key is set, this is not the frame of enabling, the
 * button is usable, and a press at its centre would land on this object.
 */
#include "menus/key_shortcut.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace game {

void KeyShortcut::onEnable() {
    enabledFrame_ = engine().time().frameCount();
}

void KeyShortcut::update() {
    if (key.empty() || engine().time().frameCount() == enabledFrame_ ||
        !engine().service<sw::Input>().getKeyDown(key))
        return;
    sw::Button* button = object().getComponent<sw::Button>();
    sw::RectTransform* rect = object().getComponent<sw::RectTransform>();
    if (!button || !rect || !button->usable())
        return;
    if (engine().service<sw::UiService>().pressTargetAt(rect->screenRect().center()) != &object())
        return;
    button->onClick().invoke();
}

}  // namespace game
