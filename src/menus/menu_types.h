// Registers the menus' component types with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerMenuTypes();

}  // namespace game
