// Registers the cameras' component types with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerCameraTypes();

}  // namespace game
