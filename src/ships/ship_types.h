// Registers the ship physics component types (BoatController, ResetValue, Boyancy) with the scene
// loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerShipTypes();

}  // namespace game
