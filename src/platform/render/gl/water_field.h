// Internal to the GL renderer: the ocean simulation's grids packed as the two textures the water
// shader samples, on the CPU so that tests can check them. Texel (i, j) belongs to grid point
// (i, j), row by row along z like the simulation's own grids.
//   displacement: (displacement x, height, displacement z, foam)
//   slope:        (∂height/∂x, ∂height/∂z), by central differences that wrap at the edges
// Foam (0 … 1) marks crests where the choppy displacement folds the surface (the Jacobian of the
// horizontal displacement drops toward 0) and, more faintly, the highest crests.
#pragma once

#include <vector>

namespace sw {
class OceanSimulation;
}

namespace sw::gl {

struct WaterField {
    int size = 0;  // texels per side
    float tileSize = 1.0f;
    std::vector<float> displacement;  // 4 floats per texel
    std::vector<float> slope;         // 2 floats per texel
};

WaterField packWaterField(const OceanSimulation& ocean);

}  // namespace sw::gl
