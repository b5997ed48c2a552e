/*
 * Both zone types ignore colliders not tagged "BoatPlayer", then follow the same path: entering
 * queues LateCall, which fires "isOpen" when it runs, while leaving fires "isClose" directly. With
 * a Delay of 3 and a ship that leaves after 1 second, the leaf gets "isClose" at 1 and "isOpen" at
 * 3. The triggers all pass through fireLeaf.
 */
#include "level/bridge_open.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

bool isPlayerShip(const sw::Collider& other) {
    return other.object().compareTag("BoatPlayer");
}

}  // namespace

void fireLeaf(const sw::Ref<sw::AnimationController>& leaf, const char* trigger,
              const sw::Component& zone) {
    // The handle is resolved on each call, so a LateCall that runs once the leaf has been
    // destroyed ends in the log line.
    if (sw::AnimationController* controller = leaf.get())
        controller->setTrigger(trigger);
    else
        sw::Log::line("Bridge zone \"" + zone.object().path() + "\": no leaf to fire \"" + trigger +
                      "\" on");
}

// Each entry schedules its own open call; a zero delay still waits for the next pass of delayed
// calls.
void BridgeOpen::onTriggerEnter(sw::Collider& other) {
    if (isPlayerShip(other))
        invoke("LateCall", static_cast<float>(Delay), [this] { LateCall(); });
}

void BridgeOpen::LateCall() {
    fireLeaf(anim, "isOpen", *this);
}

void BridgeOpen::onTriggerExit(sw::Collider& other) {
    if (!isPlayerShip(other))
        return;
    fireLeaf(anim, "isClose", *this);
    sw::Log::line("InTrigggerExit");
}

void BridgeDoubleOpen::onTriggerEnter(sw::Collider& other) {
    if (isPlayerShip(other))
        invoke("LateCall", static_cast<float>(Delay), [this] { LateCall(); });
}

void BridgeDoubleOpen::LateCall() {
    fireLeaf(animLeft, "isOpen", *this);
    fireLeaf(animRight, "isOpen", *this);
}

void BridgeDoubleOpen::onTriggerExit(sw::Collider& other) {
    if (!isPlayerShip(other))
        return;
    fireLeaf(animLeft, "isClose", *this);
    fireLeaf(animRight, "isClose", *this);
}

}  // namespace game
