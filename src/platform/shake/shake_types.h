// Registers the camera shake's component type with the scene loader.
#pragma once

namespace sw {

void registerShakeTypes();

}  // namespace sw
