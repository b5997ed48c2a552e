// Seas shared by the ocean tests and the ocean benchmarks.
#pragma once

#include <cstdint>

#include "platform/ocean/ocean_simulation.h"

namespace sw::test {

// A moderate wind sea. The tile is a power of two times the grid, so grid points lie at exact
// float coordinates.
inline OceanSettings moderateSea(int gridSize = 64, std::uint32_t seed = 7) {
    OceanSettings s;
    s.gridSize = gridSize;
    s.tileSize = 128.0f;
    s.windSpeed = 8.0f;
    s.windDirection = Vec2{1.0f, 0.0f};
    s.amplitudeScale = 1.0f;
    s.choppyScale = 1.0f;
    s.seed = seed;
    return s;
}

}  // namespace sw::test
