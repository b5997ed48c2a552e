// Registers every game component type with the scene loader.
#include "game.h"

namespace game {

void registerGameTypes() {}

}  // namespace game
