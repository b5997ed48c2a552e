/*
 * Fires "isClose" as soon as a collider tagged "BoatPlayer" enters, going through the shared
 * fireLeaf so that an unassigned leaf is logged and skipped, not dereferenced.
 */
#include "level/bridge_close.h"

#include "level/bridge_open.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace game {

void BridgeClose::onTriggerEnter(sw::Collider& other) {
    if (other.object().compareTag("BoatPlayer"))
        fireLeaf(anim, "isClose", *this);
}

void BridgeDoubleClose::onTriggerEnter(sw::Collider& other) {
    if (!other.object().compareTag("BoatPlayer"))
        return;
    fireLeaf(animLeft, "isClose", *this);
    fireLeaf(animRight, "isClose", *this);
}

}  // namespace game
