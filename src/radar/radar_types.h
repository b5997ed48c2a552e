// Registers the radar overlay's component type with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerRadarTypes();

}  // namespace game
