/*
 * Ties each component type to the name it is registered under, and chains to it the fields and
 * operations that can be reached by name. A static flag makes the whole registration a one-time
 * step, so a repeated call changes nothing.
 */
#include "level/rules_types.h"

#include "level/bridge_close.h"
#include "level/bridge_open.h"
#include "level/collision_detection_script.h"
#include "level/object_on.h"
#include "level/save_point_handler.h"
#include "level/save_point_setter.h"
#include "level/sphere_collider_on_off.h"
#include "platform/core/type_builder.h"

namespace game {

void registerRulesTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the first registration, so a call made while the types are still being registered
    // would return at once too.
    done = true;

    // The rules' state is working state only; the steps reached through delayed calls are
    // operations so that they can be called by name.
    sw::registerType<CollisionDetectionScript>("CollisionDetectionScript")
        .op("ShipExplosion", &CollisionDetectionScript::ShipExplosion)
        .op("Fire1", &CollisionDetectionScript::Fire1)
        .op("Fire2", &CollisionDetectionScript::Fire2)
        .op("Fire3", &CollisionDetectionScript::Fire3)
        .op("Fire4", &CollisionDetectionScript::Fire4)
        .op("Fire5", &CollisionDetectionScript::Fire5)
        .op("LevelFailed", &CollisionDetectionScript::LevelFailed)
        .op("LevelCompleted", &CollisionDetectionScript::LevelCompleted);

    // Neither save point type registers a field: the handler's list and current point are filled
    // during play, as the ship enters save points.
    sw::registerType<SavePointHandler>("SavePointHandler");
    sw::registerType<SavePointSetter>("SavePointSetter");

    sw::registerType<BridgeOpen>("BridgeOpen")
        .field("anim", &BridgeOpen::anim)
        .field("Delay", &BridgeOpen::Delay);
    // The closing types have no Delay to register, unlike the opening ones.
    sw::registerType<BridgeClose>("BridgeClose").field("anim", &BridgeClose::anim);
    sw::registerType<BridgeDoubleOpen>("BridgeDoubleOpen")
        .field("animLeft", &BridgeDoubleOpen::animLeft)
        .field("animRight", &BridgeDoubleOpen::animRight)
        .field("Delay", &BridgeDoubleOpen::Delay);
    sw::registerType<BridgeDoubleClose>("BridgeDoubleClose")
        .field("animLeft", &BridgeDoubleClose::animLeft)
        .field("animRight", &BridgeDoubleClose::animRight);

    sw::registerType<ObjectOn>("ObjectOn")
        .field("ObjectYouWantToShow", &ObjectOn::ObjectYouWantToShow);
    // Only the switch-on is an operation; SetColliderOff is private and runs from start() or from
    // the delayed call that SetColliderOn makes.
    sw::registerType<SphereColliderOnOff>("SphereColliderOnOff")
        .op("SetColliderOn", &SphereColliderOnOff::SetColliderOn);
}

}  // namespace game
