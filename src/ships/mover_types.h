// Registers the traffic and scripted mover component types (AIShip, PathHandler, PositionChange,
// Player, PointHandler) with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerMoverTypes();

}  // namespace game
