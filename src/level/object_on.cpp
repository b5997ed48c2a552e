/*
 * Hides the listed objects at start, shows them when a collider tagged BoatPlayer enters the
 * trigger and hides them again when one leaves. The handlers keep no state of their own; the
 * authored list is all they share.
 */
#include "level/object_on.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace game {

void ObjectOn::start() {
    for (const auto& shown : ObjectYouWantToShow)
        if (sw::SceneObject* o = shown.get())
            o->setActive(false);
}

void ObjectOn::onTriggerEnter(sw::Collider& other) {
    if (!other.object().compareTag("BoatPlayer"))
        return;
    for (const auto& shown : ObjectYouWantToShow)
        if (sw::SceneObject* o = shown.get())
            o->setActive(true);
}

void ObjectOn::onTriggerExit(sw::Collider& other) {
    if (!other.object().compareTag("BoatPlayer"))
        return;
    for (const auto& shown : ObjectYouWantToShow) {
        sw::Log::line("SetActiveFalse");
        if (sw::SceneObject* o = shown.get())
            o->setActive(false);
    }
}

}  // namespace game
