// The clearing sphere: after a rewarded resume it is switched on for 5 s, and every AI ship that
// touches it in that time (or already overlaps it when it comes on) is hidden, so that the ship
// put back at its save point is not rammed at once. Each switch-on schedules its own switch-off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/shared_instance.h"

namespace game {

class SphereColliderOnOff : public sw::Component {
public:
    // The first of the loaded scene, kept until destroyed.
    static SphereColliderOnOff* Instance() { return _instance.get(); }
    static void SetInstance(SphereColliderOnOff* sphere) { _instance.set(sphere); }

    // On now, off again 5 s later.
    void SetColliderOn();

    void start() override;
    void onTriggerEnter(sw::Collider& other) override;

private:
    inline static sw::SharedInstance<SphereColliderOnOff> _instance;

    void SetColliderOff();
    void setSphere(bool on);
};

}  // namespace game
