/*
 * Keeps the sphere collider disabled from the start until SetColliderOn enables it and schedules
 * the switch-off. Colliders tagged AIShip that enter the trigger have their objects deactivated.
 */
#include "level/sphere_collider_on_off.h"

#include "level/ingame_handler.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/sphere_collider.h"

namespace game {

void SphereColliderOnOff::start() {
    SetColliderOff();
}

void SphereColliderOnOff::SetColliderOn() {
    setSphere(true);
    invoke("SetColliderOff", 5.0f, [this] { SetColliderOff(); });
}

void SphereColliderOnOff::SetColliderOff() {
    setSphere(false);
}

void SphereColliderOnOff::setSphere(bool on) {
    if (sw::SphereCollider* sphere = object().getComponent<sw::SphereCollider>())
        sphere->setEnabled(on);
    else
        sw::Log::line("SphereColliderOnOff on \"" + object().path() + "\": no sphere collider");
}

void SphereColliderOnOff::onTriggerEnter(sw::Collider& other) {
    // Once the level is complete, AI ships are left as they are; with no level controller they are
    // still hidden.
    IngameHandler* level = IngameHandler::Instance();
    if (level && level->isLevelComplete)
        return;
    if (other.object().compareTag("AIShip"))
        other.object().setActive(false);
}

}  // namespace game
