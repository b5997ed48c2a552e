// Height and choppiness queries at world positions: which grid values they read, how they wrap,
// and what the follow-up queries remember.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace sw {
namespace {

// A small grid (16 points, 8 m apart) at one moment of a wind sea.
class OceanQueries : public testing::Test {
protected:
    static constexpr int n = 16;
    static constexpr float cell = 8.0f;

    OceanQueries() : ocean(test::moderateSea(n)) { ocean.update(3.0f); }

    float height(int i, int j) const { return ocean.heights()[wrap(j) * n + wrap(i)]; }
    float choppy(int i, int j) const { return ocean.displacementsX()[wrap(j) * n + wrap(i)]; }
    static int wrap(int i) { return ((i % n) + n) % n; }

    OceanSimulation ocean;
};

TEST_F(OceanQueries, GridShapeIsReadable) {
    EXPECT_EQ(ocean.gridSize(), n);
    EXPECT_EQ(ocean.tileSize(), n * cell);
    EXPECT_EQ(ocean.cellSize(), cell);
}

struct CellCase {
    float u, v;  // position in cells along x and z
    int i, j;    // the grid point of the cell that contains it
};

// Positions in cells, with the grid point each must read: inside a cell, on its lower edges, just
// below an upper edge, past the last cell, below zero and several tiles away.
const CellCase kCellCases[] = {
    {0.0f, 0.0f, 0, 0},     {0.5f, 0.5f, 0, 0},      {3.99f, 7.0f, 3, 7},
    {15.5f, 15.9f, 15, 15}, {16.25f, 2.5f, 0, 2},    {-0.01f, -0.01f, 15, 15},
    {-16.5f, 3.5f, 15, 3},  {-1.0f, -17.0f, 15, 15}, {82.5f, -47.5f, 2, 0},
};

TEST_F(OceanQueries, CellHeightReadsTheGridPointOfTheContainingCell) {
    for (const CellCase& c : kCellCases) {
        SCOPED_TRACE(testing::Message() << "cell position (" << c.u << ", " << c.v << ")");
        EXPECT_EQ(ocean.cellHeight(c.u * cell, c.v * cell), height(c.i, c.j));
        EXPECT_EQ(ocean.choppiness(c.u * cell, c.v * cell), choppy(c.i, c.j));
    }
}

TEST_F(OceanQueries, InterpolatedHeightIsTheGridValueAtEveryGridPoint) {
    for (int j = -n; j < 2 * n; ++j)
        for (int i = -n; i < 2 * n; ++i)
            ASSERT_EQ(ocean.interpolatedHeight(i * cell, j * cell), height(i, j))
                << "grid point " << i << ", " << j;
}

TEST_F(OceanQueries, InterpolatedHeightIsBilinearBetweenTheCellAndItsNeighboursAhead) {
    const float fractions[][2] = {{0.5f, 0.5f}, {0.25f, 0.0f}, {0.0f, 0.75f}, {0.9f, 0.1f}};
    // Cells in the middle, at the last column and row (whose neighbours ahead wrap to 0), and
    // below zero.
    const int cells[][2] = {{3, 5}, {15, 2}, {6, 15}, {15, 15}, {-1, -1}, {-7, 4}};
    for (auto& c : cells)
        for (auto& f : fractions) {
            int i = c[0], j = c[1];
            float fx = f[0], fz = f[1];
            double expected = (1 - fz) * ((1 - fx) * height(i, j) + fx * height(i + 1, j)) +
                              fz * ((1 - fx) * height(i, j + 1) + fx * height(i + 1, j + 1));
            EXPECT_NEAR(ocean.interpolatedHeight((i + fx) * cell, (j + fz) * cell), expected, 1e-5)
                << "cell " << i << ", " << j << " at " << fx << ", " << fz;
        }
}

TEST_F(OceanQueries, EveryQueryRepeatsOneTileAway) {
    const float tile = n * cell;
    const float points[][2] = {{3.3f, 5.1f}, {-20.7f, 44.6f}, {101.2f, -3.9f}, {-60.5f, -77.7f}};
    const float offsets[][2] = {{tile, 0}, {0, tile}, {-tile, tile}, {3 * tile, -2 * tile}};
    for (auto& p : points)
        for (auto& o : offsets) {
            float x = p[0], z = p[1], ox = x + o[0], oz = z + o[1];
            SCOPED_TRACE(testing::Message()
                         << "(" << x << ", " << z << ") and (" << ox << ", " << oz << ")");
            EXPECT_EQ(ocean.cellHeight(x, z), ocean.cellHeight(ox, oz));
            EXPECT_EQ(ocean.choppiness(x, z), ocean.choppiness(ox, oz));
            EXPECT_NEAR(ocean.interpolatedHeight(x, z), ocean.interpolatedHeight(ox, oz), 1e-4);
        }
}

TEST_F(OceanQueries, LastCellChoppinessReadsTheCellOfTheLatestCellHeightFromTheCurrentField) {
    ocean.cellHeight(5.5f * cell, 9.5f * cell);
    ocean.interpolatedHeight(1.5f * cell, 1.5f * cell);  // other queries leave the cell alone
    ocean.choppiness(2.5f * cell, 2.5f * cell);
    EXPECT_EQ(ocean.lastCellChoppiness(), choppy(5, 9));

    ocean.update(4.0f);
    EXPECT_EQ(ocean.lastCellChoppiness(), choppy(5, 9));
    EXPECT_NE(ocean.lastCellChoppiness(), 0.0f);
}

TEST_F(OceanQueries, LastInterpolatedHeightRepeatsTheLatestInterpolatedHeight) {
    float h = ocean.interpolatedHeight(-3.3f, 21.7f);
    ocean.cellHeight(40.0f, 40.0f);
    ocean.choppiness(-7.0f, 7.0f);
    EXPECT_EQ(ocean.lastInterpolatedHeight(), h);
    // It keeps the values it interpolated, not the cell, so a new field does not change it.
    ocean.update(9.0f);
    EXPECT_EQ(ocean.lastInterpolatedHeight(), h);
    float fresh = ocean.interpolatedHeight(-3.3f, 21.7f);
    EXPECT_NE(fresh, h);
    EXPECT_EQ(ocean.lastInterpolatedHeight(), fresh);
}

// Points of a floating object asked for at once must give what the queries one point after the
// other give, bit for bit: with choppiness and without, on grid points, at the edges of the tile,
// below zero, far away and not a number; and a long hull's worth of points over many cells.
TEST_F(OceanQueries, DisplacedHeightsAreThePointByPointQueriesExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vec3> hull;
    for (int i = 0; i < 150; ++i) {
        const float t = static_cast<float>(i);
        hull.push_back({-70.0f + 1.37f * t, 0.1f * t, 90.0f - 2.11f * t});
    }
    const std::vector<Vec3> special = {
        {3.3f, 0.5f, 5.1f},   {0.0f, 0.0f, 0.0f},     {-0.0f, 0.0f, -0.0f},   {8.0f, 0.0f, 16.0f},
        {127.9f, 1.0f, 0.1f}, {-20.7f, -2.0f, 44.6f}, {-60.5f, 0.0f, -77.7f}, {1e7f, 0.0f, -3e6f},
        {nan, 0.0f, 4.0f},    {12.25f, 0.0f, 99.75f}};
    for (const std::vector<Vec3>& points : {special, hull}) {
        for (bool choppy : {true, false}) {
            SCOPED_TRACE(std::to_string(points.size()) + " points, " +
                         (choppy ? "choppy" : "no choppiness"));
            std::vector<float> expected;
            for (const Vec3& p : points) {
                const float c = choppy ? ocean.choppiness(p.x, p.z) : 0.0f;
                expected.push_back(ocean.interpolatedHeight(p.x - c, p.z));
            }
            const float lastExpected = ocean.lastInterpolatedHeight();
            ocean.interpolatedHeight(50.0f, 50.0f);  // something else remembered before the batch

            std::vector<float> heights(points.size(), -1.0f);
            ocean.displacedHeights(points, choppy, heights);
            for (size_t k = 0; k < points.size(); ++k)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(heights[k]),
                          std::bit_cast<std::uint32_t>(expected[k]))
                    << "point " << k << ": " << heights[k] << " against " << expected[k];
            EXPECT_EQ(ocean.lastInterpolatedHeight(), lastExpected);
        }
    }
}

TEST_F(OceanQueries, DisplacedHeightsFillNoMoreThanTheShorterSpan) {
    const std::vector<Vec3> points = {{1.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 4.0f}, {5.0f, 0.0f, 6.0f}};
    std::vector<float> heights(5, 7.0f);
    ocean.displacedHeights(points, true, std::span(heights).first(2));
    EXPECT_NE(heights[1], 7.0f);
    EXPECT_EQ(heights[2], 7.0f);
    // More room than points: the rest stays as it was.
    ocean.displacedHeights(std::span(points).first(1), true, heights);
    EXPECT_EQ(heights[3], 7.0f);
    // Nothing asked, nothing written or remembered.
    const float remembered = ocean.lastInterpolatedHeight();
    ocean.displacedHeights({}, true, heights);
    EXPECT_EQ(ocean.lastInterpolatedHeight(), remembered);
}

TEST_F(OceanQueries, PositionsThatAreNotNumbersOrFarAwayAnswerFinitely) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float bad[][2] = {{nan, 0}, {0, nan}, {inf, -inf}, {1e30f, -1e30f}, {-3e9f, 7e12f}};
    for (auto& p : bad) {
        EXPECT_TRUE(std::isfinite(ocean.cellHeight(p[0], p[1])));
        EXPECT_TRUE(std::isfinite(ocean.interpolatedHeight(p[0], p[1])));
        EXPECT_TRUE(std::isfinite(ocean.choppiness(p[0], p[1])));
        EXPECT_TRUE(std::isfinite(ocean.lastCellChoppiness()));
        EXPECT_TRUE(std::isfinite(ocean.lastInterpolatedHeight()));
    }
}

}  // namespace
}  // namespace sw
