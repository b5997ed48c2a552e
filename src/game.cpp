// Registers every game component type with the scene loader.
#include "game.h"

#include "ads/ads_types.h"
#include "camera/camera_types.h"
#include "frame/frame_types.h"
#include "level/level_types.h"
#include "level/rules_types.h"
#include "menus/menu_types.h"
#include "ships/mover_types.h"
#include "ships/ship_types.h"
#include "radar/radar_types.h"

namespace game {

// Each call hands over to one group's own register function, so a new group of component types
// needs both its include above and a call in this list to be registered from here.
void registerGameTypes() {
    registerFrameTypes();
    registerLevelTypes();
    registerRulesTypes();
    registerShipTypes();
    registerMoverTypes();
    registerCameraTypes();
    registerRadarTypes();
    registerMenuTypes();
    registerAdsTypes();
}

}  // namespace game
