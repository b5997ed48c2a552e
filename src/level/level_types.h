// Registers the level play component types with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerLevelTypes();

}  // namespace game
