// Registers the ocean module's component type (OceanComponent, as "Ocean") with the scene loader.
#pragma once

namespace sw {

void registerOceanTypes();

}  // namespace sw
