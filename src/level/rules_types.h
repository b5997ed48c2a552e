// Registers the level rules' component types (the ship's collision rules, the save points, the
// bridge zones, the reveal zone and the clearing sphere) with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerRulesTypes();

}  // namespace game
