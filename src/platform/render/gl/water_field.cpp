/*
 * Packs one moment of the ocean simulation into interleaved float arrays: a first pass finds the
 * highest crest, which the second needs to scale the crest foam while it differences wrapped
 * neighbours for slope and folding.
 */
#include "platform/render/gl/water_field.h"

#include <algorithm>
#include <cmath>

#include "platform/ocean/ocean_simulation.h"

namespace sw::gl {

WaterField packWaterField(const OceanSimulation& ocean) {
    WaterField f;
    const int n = ocean.gridSize();
    f.size = n;
    f.tileSize = ocean.tileSize();
    const float cell = ocean.cellSize();
    const float* h = ocean.heights();
    const float* dx = ocean.displacementsX();
    const float* dz = ocean.displacementsZ();
    f.displacement.resize(static_cast<size_t>(n) * n * 4);
    f.slope.resize(static_cast<size_t>(n) * n * 2);

    // The small floor keeps the division by the highest crest finite on a flat sea, where the
    // crest foam then comes out 0.
    float highest = 1e-4f;
    for (int k = 0; k < n * n; ++k)
        highest = std::max(highest, h[k]);

    // Adding n before the remainder turns -1 into n - 1, so edge points read their neighbours
    // across the tile.
    auto at = [n](int i, int j) { return ((j + n) % n) * n + (i + n) % n; };
    const float twoCells = 2.0f * cell;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int k = at(i, j);
            const int east = at(i + 1, j), west = at(i - 1, j);
            const int north = at(i, j + 1), south = at(i, j - 1);
            // How much the displacement squeezes the surface here: 1 untouched, 0 or less folded.
            float dxdx = (dx[east] - dx[west]) / twoCells;
            float dzdz = (dz[north] - dz[south]) / twoCells;
            float dxdz = (dx[north] - dx[south]) / twoCells;
            float dzdx = (dz[east] - dz[west]) / twoCells;
            float jacobian = (1.0f + dxdx) * (1.0f + dzdz) - dxdz * dzdx;
            // Foam starts below a Jacobian of 0.85 and is full at 0.45; 0.65 gives 0.5.
            float fold = std::clamp((0.85f - jacobian) * 2.5f, 0.0f, 1.0f);
            // Calm seas (crests under a metre) get proportionally less of it.
            float crest = std::clamp((h[k] / highest - 0.6f) / 0.4f, 0.0f, 1.0f) * 0.5f *
                          std::min(highest, 1.0f);
            float* d = &f.displacement[static_cast<size_t>(k) * 4];
            d[0] = dx[k];
            d[1] = h[k];
            d[2] = dz[k];
            // Taking the larger, not the sum, keeps foam within 1; crest alone reaches at most
            // 0.5.
            d[3] = std::max(fold, crest);
            float* s = &f.slope[static_cast<size_t>(k) * 2];
            s[0] = (h[east] - h[west]) / twoCells;
            s[1] = (h[north] - h[south]) / twoCells;
        }
    return f;
}

}  // namespace sw::gl
