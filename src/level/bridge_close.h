// Closing zones of the bridges: the player's ship entering one closes the bridge behind it.
#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/shared_instance.h"

namespace game {

// A single-leaf bridge.
class BridgeClose : public sw::Component {
public:
    sw::Ref<sw::AnimationController> anim;

    void onTriggerEnter(sw::Collider& other) override;
};

// A two-leaf bridge: left leaf first.
class BridgeDoubleClose : public sw::Component {
public:
    sw::Ref<sw::AnimationController> animLeft;
    sw::Ref<sw::AnimationController> animRight;

    // The first of the loaded scene, kept until destroyed. Nothing in the game reads it.
    static BridgeDoubleClose* Instance() { return _instance.get(); }
    static void SetInstance(BridgeDoubleClose* zone) { _instance.set(zone); }

    void onTriggerEnter(sw::Collider& other) override;

private:
    inline static sw::SharedInstance<BridgeDoubleClose> _instance;
};

}  // namespace game
