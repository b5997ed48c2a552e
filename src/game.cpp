// Registers every game component type with the scene loader.
#include "game.h"

#include "frame/frame_types.h"
#include "level/level_types.h"

namespace game {

void registerGameTypes() {
    registerFrameTypes();
    registerLevelTypes();
}

}  // namespace game
