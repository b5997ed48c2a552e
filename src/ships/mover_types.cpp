/*
 * Binds the names used in scene data to the mover components and to the members a scene may set,
 * so a renamed member must keep its string or existing scenes stop matching.
 */
#include "ships/mover_types.h"

#include "ships/ai_ship.h"
#include "ships/path_handler.h"
#include "ships/player.h"
#include "ships/point_handler.h"
#include "ships/position_change.h"
#include "platform/core/type_builder.h"

namespace game {

void registerMoverTypes() {
    static bool done = false;
    // Later calls return here, which keeps each type registered once per process.
    if (done)
        return;
    done = true;

    sw::registerType<AIShip>("AIShip").field("thrust", &AIShip::thrust);
    sw::registerType<PathHandler>("PathHandler")
        .field("transformObject", &PathHandler::transformObject)
        .field("mSpeed", &PathHandler::mSpeed)
        .field("path", &PathHandler::path);
    sw::registerType<PositionChange>("PositionChange")
        .field("ObjFinalPos", &PositionChange::ObjFinalPos);
    sw::registerType<Player>("Player")
        .field("moveSpeed", &Player::moveSpeed)
        .field("rotationSpeed", &Player::rotationSpeed);
    sw::registerType<PointHandler>("PointHandler");
}

}  // namespace game
