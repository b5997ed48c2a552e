// Authored fields of the ocean. Scene data example:
//   { "type": "Ocean", "gridSize": 64, "tileSize": 128, "windSpeed": 8, "windDirection": [1, 0],
//     "amplitude": 1, "choppiness": 1, "seed": 7, "sampling": true }
#include "platform/ocean/ocean_types.h"

#include "platform/core/type_builder.h"
#include "platform/ocean/ocean_component.h"

namespace sw {

void registerOceanTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    registerType<OceanComponent>("Ocean")
        .field("gridSize", &OceanComponent::gridSize)
        .field("tileSize", &OceanComponent::tileSize)
        .field("windSpeed", &OceanComponent::windSpeed)
        .field("windDirection", &OceanComponent::windDirection)
        .field("amplitude", &OceanComponent::amplitude)
        .field("choppiness", &OceanComponent::choppiness)
        .field("seed", &OceanComponent::seed)
        .field("sampling", &OceanComponent::sampling);
}

}  // namespace sw
