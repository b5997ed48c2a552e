// Registers the game frame's component types with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerFrameTypes();

}  // namespace game
