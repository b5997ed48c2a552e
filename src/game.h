// The game's entry into the engine: the component types its scenes may name.
#pragma once

namespace game {

// Adds every game component type to the type registry, once per process.
void registerGameTypes();

}  // namespace game
