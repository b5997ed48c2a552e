// The sea the simulation raises: deterministic, moving, as high as the wind makes it, running
// downwind, with choppy crests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace sw {
namespace {

std::vector<float> copyOf(const float* values, int n) {
    return std::vector<float>(values, values + static_cast<size_t>(n) * n);
}

bool sameField(const OceanSimulation& a, const OceanSimulation& b) {
    size_t bytes = sizeof(float) * a.gridSize() * a.gridSize();
    return std::memcmp(a.heights(), b.heights(), bytes) == 0 &&
           std::memcmp(a.displacementsX(), b.displacementsX(), bytes) == 0 &&
           std::memcmp(a.displacementsZ(), b.displacementsZ(), bytes) == 0;
}

TEST(OceanWaves, SameSeedAndTimeGiveTheSameSeaWhateverCameBefore) {
    OceanSimulation direct(test::moderateSea());
    direct.update(2.5f);
    OceanSimulation stepped(test::moderateSea());
    for (float t = 0.0f; t < 2.0f; t += 0.02f)
        stepped.update(t);
    stepped.update(2.5f);
    EXPECT_TRUE(sameField(direct, stepped));
    EXPECT_EQ(stepped.time(), 2.5f);
}

// Each simulation makes its own transform plans; plans made by fixed rules are the same every
// time, whatever was planned before, so every grid size gives the same sea bit for bit.
TEST(OceanWaves, EveryNewSimulationGivesTheSameSeaAtEveryGridSize) {
    for (int n = 8; n <= 512; n *= 2) {
        SCOPED_TRACE(n);
        OceanSimulation first(test::moderateSea(n));
        OceanSimulation other(test::moderateSea(n == 8 ? 16 : n / 2));
        OceanSimulation second(test::moderateSea(n));
        first.update(3.25f);
        other.update(3.25f);
        second.update(3.25f);
        EXPECT_TRUE(sameField(first, second));
    }
}

// Queries and the whole grids answer from the latest update, whichever is read first and
// whatever was read before it; grids of both sizes of transform.
TEST(OceanWaves, QueriesAndGridsFollowEveryUpdate) {
    for (int n : {16, 256}) {
        SCOPED_TRACE(n);
        OceanSimulation ocean(test::moderateSea(n));
        ocean.update(1.0f);
        const std::vector<float> earlier = copyOf(ocean.heights(), n);
        ocean.update(1.5f);  // read by nothing
        ocean.update(1.75f);
        ocean.update(2.0f);
        OceanSimulation fresh(test::moderateSea(n));
        fresh.update(2.0f);
        const float cell = ocean.cellSize();
        for (int k = 0; k < n * n; k += 37) {
            const int i = k % n, j = k / n;
            EXPECT_EQ(ocean.cellHeight(i * cell, j * cell), fresh.heights()[k]);
            EXPECT_EQ(ocean.choppiness(i * cell, j * cell), fresh.displacementsX()[k]);
        }
        EXPECT_TRUE(sameField(ocean, fresh));
        EXPECT_NE(copyOf(ocean.heights(), n), earlier);
    }
}

// An update's transforms run when the sea is first read after it, or at once when it is drawn
// (its grids were read since the update before), so that a frame's timings count them where the
// frame asks for the new sea.
TEST(OceanWaves, AnUpdateIsComputedWhenItsSeaIsReadOrAtOnceWhileDrawn) {
    OceanSimulation ocean(test::moderateSea(16));
    const double built = ocean.computeSeconds();
    ocean.update(1.0f);
    ocean.update(2.0f);
    EXPECT_EQ(ocean.computeSeconds(), built);
    EXPECT_EQ(ocean.time(), 2.0f);
    ocean.choppiness(3.0f, 4.0f);
    const double queried = ocean.computeSeconds();
    EXPECT_GT(queried, built);
    ocean.heights();
    ocean.update(3.0f);
    EXPECT_GT(ocean.computeSeconds(), queried);
}

TEST(OceanWaves, TheSeaChangesWithTimeAndSeed) {
    OceanSimulation a(test::moderateSea(64, 7));
    OceanSimulation later(test::moderateSea(64, 7));
    OceanSimulation other(test::moderateSea(64, 8));
    a.update(2.5f);
    later.update(2.6f);
    other.update(2.5f);
    EXPECT_FALSE(sameField(a, later));
    EXPECT_FALSE(sameField(a, other));
}

struct WindCase {
    float windSpeed;
    float amplitudeScale;
};

void PrintTo(const WindCase& c, std::ostream* out) {
    *out << "wind " << c.windSpeed << " m/s, amplitude scale " << c.amplitudeScale;
}

class OceanWaveHeight : public testing::TestWithParam<WindCase> {};

// A fully developed wind sea has a significant wave height (four standard deviations of the
// surface) of about 0.21 U² / g. The tile spans eight peak wavelengths so that the grid holds
// nearly all of the energy; four seeds keep the estimate's own spread to a few percent.
TEST_P(OceanWaveHeight, MatchesTheWindAndAveragesToStillWater) {
    const double g = 9.81;
    WindCase c = GetParam();
    double peakFrequency = 0.877 * g / c.windSpeed;
    double peakWavelength = 2.0 * M_PI * g / (peakFrequency * peakFrequency);
    double variance = 0.0;
    const int seeds = 4, n = 128;
    for (int seed = 1; seed <= seeds; ++seed) {
        OceanSettings s = test::moderateSea(n, seed);
        s.windSpeed = c.windSpeed;
        s.amplitudeScale = c.amplitudeScale;
        s.tileSize = static_cast<float>(8.0 * peakWavelength);
        OceanSimulation ocean(s);
        ocean.update(10.0f);
        double sum = 0.0, squares = 0.0;
        for (int i = 0; i < n * n; ++i) {
            sum += ocean.heights()[i];
            squares += double(ocean.heights()[i]) * ocean.heights()[i];
        }
        EXPECT_NEAR(sum / (n * n), 0.0, 1e-4 * c.windSpeed * c.windSpeed);
        variance += squares / (n * n) / seeds;
    }
    double expected = 0.21 * c.windSpeed * c.windSpeed / g * c.amplitudeScale;
    EXPECT_NEAR(4.0 * std::sqrt(variance), expected, 0.2 * expected);
}

INSTANTIATE_TEST_SUITE_P(Winds, OceanWaveHeight,
                         testing::Values(WindCase{4.0f, 1.0f}, WindCase{10.0f, 1.0f},
                                         WindCase{16.0f, 1.0f}, WindCase{10.0f, 0.5f}));

TEST(OceanWaves, NoWindOrNoAmplitudeLeavesTheWaterStill) {
    for (auto change : {+[](OceanSettings& s) { s.windSpeed = 0.0f; },
                        +[](OceanSettings& s) { s.amplitudeScale = 0.0f; }}) {
        OceanSettings s = test::moderateSea();
        change(s);
        OceanSimulation ocean(s);
        ocean.update(3.0f);
        for (int i = 0; i < 64 * 64; ++i) {
            ASSERT_EQ(ocean.heights()[i], 0.0f);
            ASSERT_EQ(ocean.displacementsX()[i], 0.0f);
        }
    }
}

// Sum over the grid of a(p) × b(p − shift cells), the correlation of a with b moved by shift.
double correlation(const float* a, const float* b, int n, int shiftX, int shiftZ) {
    double sum = 0.0;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            int bx = (x - shiftX + n) % n, bz = (z - shiftZ + n) % n;
            sum += double(a[z * n + x]) * b[bz * n + bx];
        }
    return sum;
}

struct Direction {
    Vec2 wind;
    int stepX, stepZ;  // one cell downwind
};

void PrintTo(const Direction& d, std::ostream* out) {
    *out << "wind toward (" << d.wind.x << ", " << d.wind.y << ")";
}

class OceanWaveTravel : public testing::TestWithParam<Direction> {};

// Half a second later the sea looks most like itself moved a few cells downwind (peak waves at
// 8 m/s run about 9 m/s; a cell is 2 m).
TEST_P(OceanWaveTravel, WavesRunDownwind) {
    Direction d = GetParam();
    OceanSettings s = test::moderateSea();
    s.windDirection = d.wind;
    OceanSimulation ocean(s);
    ocean.update(1.0f);
    std::vector<float> before = copyOf(ocean.heights(), 64);
    ocean.update(1.5f);
    int bestShift = 0;
    double best = -1e30;
    for (int shift = -4; shift <= 4; ++shift) {
        double c =
            correlation(ocean.heights(), before.data(), 64, shift * d.stepX, shift * d.stepZ);
        if (c > best) {
            best = c;
            bestShift = shift;
        }
    }
    EXPECT_GE(bestShift, 1);
}

INSTANTIATE_TEST_SUITE_P(Winds, OceanWaveTravel,
                         testing::Values(Direction{{1, 0}, 1, 0}, Direction{{-1, 0}, -1, 0},
                                         Direction{{0, 1}, 0, 1}, Direction{{0, -3}, 0, -1}));

// Choppy waves draw the water toward the crests: where the surface is high, the horizontal
// displacement converges (its slope along the wind is negative).
TEST(OceanWaves, ChoppyDisplacementSharpensCrests) {
    OceanSimulation ocean(test::moderateSea());
    ocean.update(4.0f);
    const int n = 64;
    const float* h = ocean.heights();
    const float* dx = ocean.displacementsX();
    double sum = 0.0, scale = 0.0;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            double slope = dx[z * n + (x + 1) % n] - dx[z * n + (x + n - 1) % n];
            sum += h[z * n + x] * slope;
            scale += std::abs(h[z * n + x] * slope);
        }
    EXPECT_LT(sum, -0.5 * scale);
}

struct ChoppyCase {
    int gridSize;
    bool windAlongZ;  // otherwise along x
};

void PrintTo(const ChoppyCase& c, std::ostream* out) {
    *out << "grid " << c.gridSize << ", wind along " << (c.windAlongZ ? "z" : "x");
}

class OceanChoppyAxis : public testing::TestWithParam<ChoppyCase> {};

// The crests draw the water in along whichever axis the wind blows, so each displacement field
// holds its own axis (grids small and large, which transform the displacements differently).
TEST_P(OceanChoppyAxis, DisplacementAlongTheWindConvergesUnderCrests) {
    const ChoppyCase c = GetParam();
    OceanSettings s = test::moderateSea(c.gridSize);
    s.windDirection = c.windAlongZ ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    OceanSimulation ocean(s);
    ocean.update(4.0f);
    const int n = c.gridSize;
    const float* h = ocean.heights();
    const float* d = c.windAlongZ ? ocean.displacementsZ() : ocean.displacementsX();
    const int stepX = c.windAlongZ ? 0 : 1, stepZ = c.windAlongZ ? 1 : 0;
    double sum = 0.0, scale = 0.0;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            double ahead = d[((z + stepZ) % n) * n + (x + stepX) % n];
            double behind = d[((z + n - stepZ) % n) * n + (x + n - stepX) % n];
            sum += h[z * n + x] * (ahead - behind);
            scale += std::abs(h[z * n + x] * (ahead - behind));
        }
    EXPECT_LT(sum, -0.5 * scale);
}

INSTANTIATE_TEST_SUITE_P(Grids, OceanChoppyAxis,
                         testing::Values(ChoppyCase{64, false}, ChoppyCase{64, true},
                                         ChoppyCase{128, true}, ChoppyCase{256, false},
                                         ChoppyCase{256, true}));

TEST(OceanWaves, ChoppyScaleScalesTheDisplacementAndZeroSwitchesItOff) {
    OceanSettings s = test::moderateSea();
    OceanSimulation unit(s);
    s.choppyScale = 2.0f;
    OceanSimulation doubled(s);
    s.choppyScale = 0.0f;
    OceanSimulation flat(s);
    for (OceanSimulation* o : {&unit, &doubled, &flat})
        o->update(3.0f);

    EXPECT_EQ(std::memcmp(unit.heights(), flat.heights(), sizeof(float) * 64 * 64), 0);
    for (int i = 0; i < 64 * 64; ++i) {
        ASSERT_EQ(doubled.displacementsX()[i], 2.0f * unit.displacementsX()[i]);
        ASSERT_EQ(doubled.displacementsZ()[i], 2.0f * unit.displacementsZ()[i]);
        ASSERT_EQ(flat.displacementsX()[i], 0.0f);
        ASSERT_EQ(flat.displacementsZ()[i], 0.0f);
    }
    EXPECT_EQ(flat.choppiness(10.0f, -20.0f), 0.0f);
    flat.cellHeight(10.0f, -20.0f);
    EXPECT_EQ(flat.lastCellChoppiness(), 0.0f);
    EXPECT_EQ(flat.choppyScale(), 0.0f);
}

}  // namespace
}  // namespace sw
