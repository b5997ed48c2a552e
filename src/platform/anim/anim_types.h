// Registers the animation controller's component type with the scene loader.
#pragma once

namespace sw {

void registerAnimTypes();

}  // namespace sw
