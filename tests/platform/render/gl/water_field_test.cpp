// The sea's fields as the water shader gets them: the simulation's own values texel for texel,
// slopes that wrap at the tile's edges, and foam only where the sea folds or peaks.
#include <gtest/gtest.h>

#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/water_field.h"

namespace sw::gl {
namespace {

OceanSimulation sea(float wind, float choppy, float amplitude = 1.0f) {
    OceanSettings s;
    s.gridSize = 32;
    s.tileSize = 64.0f;
    s.windSpeed = wind;
    s.choppyScale = choppy;
    s.amplitudeScale = amplitude;
    OceanSimulation o(s);
    o.update(2.5f);
    return o;
}

TEST(WaterField, CarriesTheSimulationsValuesTexelForTexel) {
    OceanSimulation o = sea(8.0f, 1.0f);
    WaterField f = packWaterField(o);
    const int n = o.gridSize();
    ASSERT_EQ(f.size, n);
    EXPECT_EQ(f.tileSize, o.tileSize());
    ASSERT_EQ(f.displacement.size(), static_cast<size_t>(n * n * 4));
    ASSERT_EQ(f.slope.size(), static_cast<size_t>(n * n * 2));
    for (int k = 0; k < n * n; ++k) {
        EXPECT_EQ(f.displacement[k * 4 + 0], o.displacementsX()[k]);
        EXPECT_EQ(f.displacement[k * 4 + 1], o.heights()[k]);
        EXPECT_EQ(f.displacement[k * 4 + 2], o.displacementsZ()[k]);
    }
}

TEST(WaterField, SlopesWrapAtTheTilesEdges) {
    OceanSimulation o = sea(8.0f, 1.0f);
    WaterField f = packWaterField(o);
    const int n = o.gridSize();
    const float cell = o.cellSize();
    const float* h = o.heights();
    auto height = [&](int i, int j) { return h[((j + n) % n) * n + (i + n) % n]; };
    // The corners and the edges are where a slope without wrapping goes wrong.
    for (int j : {0, 1, n - 1})
        for (int i : {0, 1, n - 1}) {
            const float* s = &f.slope[static_cast<size_t>(j * n + i) * 2];
            EXPECT_NEAR(s[0], (height(i + 1, j) - height(i - 1, j)) / (2 * cell), 1e-5f);
            EXPECT_NEAR(s[1], (height(i, j + 1) - height(i, j - 1)) / (2 * cell), 1e-5f);
        }
}

TEST(WaterField, FoamOnlyWhereTheSeaFoldsOrPeaks) {
    auto foam = [](const WaterField& f) {
        float most = 0.0f, total = 0.0f;
        for (size_t k = 3; k < f.displacement.size(); k += 4) {
            EXPECT_GE(f.displacement[k], 0.0f);
            EXPECT_LE(f.displacement[k], 1.0f);
            most = std::max(most, f.displacement[k]);
            total += f.displacement[k];
        }
        return std::pair{most, total};
    };
    // A still sea: nothing at all.
    auto [stillMost, stillTotal] = foam(packWaterField(sea(8.0f, 1.0f, 0.0f)));
    EXPECT_EQ(stillMost, 0.0f);
    // A strong, choppy sea folds somewhere.
    auto [roughMost, roughTotal] = foam(packWaterField(sea(25.0f, 2.5f)));
    EXPECT_GT(roughMost, 0.5f);
    // Without choppiness nothing folds; only the crests, faintly.
    auto [smoothMost, smoothTotal] = foam(packWaterField(sea(25.0f, 0.0f)));
    EXPECT_LE(smoothMost, 0.5f);
    EXPECT_LT(smoothTotal, roughTotal);
}

}  // namespace
}  // namespace sw::gl
