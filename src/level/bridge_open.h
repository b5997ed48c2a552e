// Approach zones of the bridges: the player's ship entering one opens the bridge `Delay` seconds
// later, and leaving it closes the bridge at once. The open call is never cancelled, so a ship
// that leaves before it arrives still sees the bridge open. The leaves' animation controllers
// hold the open or closed state; these zones only fire their "isOpen" and "isClose" triggers.
#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace game {

// A single-leaf bridge.
class BridgeOpen : public sw::Component {
public:
    sw::Ref<sw::AnimationController> anim;  // the leaf
    int Delay = 0;                          // seconds from entering to opening

    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

private:
    void LateCall();
};

// A two-leaf bridge: both leaves together, left first.
class BridgeDoubleOpen : public sw::Component {
public:
    sw::Ref<sw::AnimationController> animLeft;
    sw::Ref<sw::AnimationController> animRight;
    int Delay = 0;

    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

private:
    void LateCall();
};

// Fires `trigger` on a leaf; an unassigned leaf is reported on the log (naming the zone) and
// skipped.
void fireLeaf(const sw::Ref<sw::AnimationController>& leaf, const char* trigger,
              const sw::Component& zone);

}  // namespace game
