// Authored settings: bad values are corrected with a log line, and the switches and the wind read
// back as set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/ocean/ocean_simulation.h"
#include "platform/ocean/test_seas.h"

namespace sw {
namespace {

// Checks what a simulation makes of the settings it is built from. A table of single faults drives
// the first test: each row spoils one value of a good sea, gives the exact log line expected and
// tests the replacement. The remaining tests build their own seas for good values, the extremes of
// the ranges, the wind vector, the two switches and a time that is not finite. Corrections are
// made and logged during construction, so a LogCapture must exist before the OceanSimulation whose
// corrections it is to collect.
struct BadSetting {
    std::function<void(OceanSettings&)> set;
    // Compared as a whole, number formatting included: 1e9f has to appear as 1e+09.
    std::string line;
    // Receives the settings the simulation holds, not the ones the test passed in.
    std::function<bool(const OceanSettings&)> corrected;
};

// NaN compares false with everything, so a plain "below the minimum" test lets it through; its
// rows pin what replaces it, 128 for a tile size and 0 for a wind speed.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Tile size has two corrections with different wording: zero, negative and NaN fall back to 128,
// while a positive length outside the range moves to the nearer end, so 0.25 becomes 1 and
// infinity 100000. Grid size 100 lies between the powers 64 and 128 and must become 128.
const BadSetting kBadSettings[] = {
    {[](auto& s) { s.gridSize = 100; },
     "Ocean grid size 100 must be a power of two from 8 to 512; using 128.",
     [](auto& s) { return s.gridSize == 128; }},
    {[](auto& s) { s.gridSize = 4; },
     "Ocean grid size 4 must be a power of two from 8 to 512; using 8.",
     [](auto& s) { return s.gridSize == 8; }},
    {[](auto& s) { s.gridSize = -64; },
     "Ocean grid size -64 must be a power of two from 8 to 512; using 8.",
     [](auto& s) { return s.gridSize == 8; }},
    {[](auto& s) { s.gridSize = 1024; },
     "Ocean grid size 1024 must be a power of two from 8 to 512; using 512.",
     [](auto& s) { return s.gridSize == 512; }},
    {[](auto& s) { s.tileSize = 0.0f; }, "Ocean tile size 0 must be a length above 0; using 128.",
     [](auto& s) { return s.tileSize == 128.0f; }},
    {[](auto& s) { s.tileSize = -5.0f; }, "Ocean tile size -5 must be a length above 0; using 128.",
     [](auto& s) { return s.tileSize == 128.0f; }},
    {[](auto& s) { s.tileSize = kNaN; }, "Ocean tile size nan must be a length above 0; using 128.",
     [](auto& s) { return s.tileSize == 128.0f; }},
    {[](auto& s) { s.tileSize = 0.25f; }, "Ocean tile size 0.25 must be from 1 to 100000; using 1.",
     [](auto& s) { return s.tileSize == 1.0f; }},
    {[](auto& s) { s.tileSize = kInf; },
     "Ocean tile size inf must be from 1 to 100000; using 100000.",
     [](auto& s) { return s.tileSize == 100000.0f; }},
    {[](auto& s) { s.windSpeed = -3.0f; }, "Ocean wind speed -3 must be from 0 to 100; using 0.",
     [](auto& s) { return s.windSpeed == 0.0f; }},
    {[](auto& s) { s.windSpeed = kNaN; }, "Ocean wind speed nan must be from 0 to 100; using 0.",
     [](auto& s) { return s.windSpeed == 0.0f; }},
    {[](auto& s) { s.windSpeed = 250.0f; },
     "Ocean wind speed 250 must be from 0 to 100; using 100.",
     [](auto& s) { return s.windSpeed == 100.0f; }},
    {[](auto& s) {
         s.windDirection = Vec2{0.0f, 0.0f};
     },
     "Ocean wind direction (0, 0) has no direction; using (1, 0).",
     [](auto& s) {
         return s.windDirection == Vec2{1.0f, 0.0f};
     }},
    {[](auto& s) {
         // One infinite component is enough to replace the whole vector, since dividing it by its
         // own infinite length would give NaN.
         s.windDirection = Vec2{kInf, 1.0f};
     },
     "Ocean wind direction (inf, 1) has no direction; using (1, 0).",
     [](auto& s) {
         return s.windDirection == Vec2{1.0f, 0.0f};
     }},
    {[](auto& s) { s.amplitudeScale = -1.0f; },
     "Ocean amplitude scale -1 must be from 0 to 100; using 0.",
     [](auto& s) { return s.amplitudeScale == 0.0f; }},
    {[](auto& s) { s.choppyScale = 1e9f; },
     "Ocean choppy scale 1e+09 must be from 0 to 100; using 100.",
     [](auto& s) { return s.choppyScale == 100.0f; }},
};

TEST(OceanSettings, EachBadValueIsCorrectedWithOneLogLine) {
    for (const BadSetting& bad : kBadSettings) {
        SCOPED_TRACE(bad.line);
        OceanSettings s = test::moderateSea();
        bad.set(s);
        LogCapture log;
        OceanSimulation ocean(s);
        // Equality with a one-element list also fails on a second line, so a correction may not
        // set off another.
        EXPECT_EQ(log.lines(), std::vector<std::string>{bad.line});
        EXPECT_TRUE(bad.corrected(ocean.settings()));
        // The corrected sea works.
        ocean.update(1.0f);
        EXPECT_EQ(ocean.gridSize(), ocean.settings().gridSize);
        EXPECT_TRUE(std::isfinite(ocean.interpolatedHeight(3.0f, 4.0f)));
    }
}

TEST(OceanSettings, GoodValuesLogNothing) {
    LogCapture log;
    for (int n : {8, 64, 512})
        OceanSimulation ocean(test::moderateSea(n));
    EXPECT_TRUE(log.lines().empty());
}

// The corners pair the finest cells, 1 / 512 m, and the coarsest, 100000 / 8 = 12500 m, with both
// a strong and a weak wind, to catch overflow or a division that leaves infinities or NaN in the
// fields.
TEST(OceanSettings, TheEndsOfTheRangesGiveAFiniteSea) {
    struct Corner {
        int gridSize;
        float tileSize, windSpeed, scale;
    };
    for (Corner c : {Corner{512, 1.0f, 100.0f, 100.0f}, Corner{512, 1.0f, 0.5f, 1.0f},
                     Corner{8, 100000.0f, 100.0f, 100.0f}, Corner{8, 100000.0f, 0.5f, 1.0f}}) {
        OceanSettings s = test::moderateSea(c.gridSize);
        s.tileSize = c.tileSize;
        s.windSpeed = c.windSpeed;
        s.amplitudeScale = s.choppyScale = c.scale;
        OceanSimulation ocean(s);
        ocean.update(12345.6f);
        int n = ocean.gridSize();
        for (int i = 0; i < n * n; ++i) {
            ASSERT_TRUE(std::isfinite(ocean.heights()[i]))
                << "grid " << n << ", tile " << c.tileSize;
            ASSERT_TRUE(std::isfinite(ocean.displacementsX()[i]));
            ASSERT_TRUE(std::isfinite(ocean.displacementsZ()[i]));
        }
    }
}

TEST(OceanSettings, WindIsTheSpeedAlongTheDirection) {
    OceanSettings s = test::moderateSea();
    s.windSpeed = 10.0f;
    // Deliberately not of unit length: (-3, 4) has length 5, so the direction is (-0.6, 0.8) and a
    // speed of 10 gives (-6, 8).
    s.windDirection = Vec2{-3.0f, 4.0f};
    OceanSimulation ocean(s);
    EXPECT_FLOAT_EQ(ocean.wind().x, -6.0f);
    EXPECT_FLOAT_EQ(ocean.wind().y, 8.0f);
}

TEST(OceanSettings, SwitchesReadBackAndADisabledOceanStopsUpdating) {
    OceanSettings s = test::moderateSea();
    s.sampling = false;
    OceanSimulation ocean(s);
    EXPECT_TRUE(ocean.enabled());
    EXPECT_FALSE(ocean.samplingEnabled());
    ocean.setSamplingEnabled(true);
    EXPECT_TRUE(ocean.samplingEnabled());

    ocean.update(2.0f);
    // Read before switching off, so there is a height from time 2 to compare with.
    float before = ocean.cellHeight(10.0f, 10.0f);
    ocean.setEnabled(false);
    EXPECT_FALSE(ocean.enabled());
    ocean.update(7.0f);
    EXPECT_EQ(ocean.time(), 2.0f);
    EXPECT_EQ(ocean.cellHeight(10.0f, 10.0f), before);
    ocean.setEnabled(true);
    // The same time as the ignored update: it must take effect now, which shows that the earlier
    // call left the clock at 2.
    ocean.update(7.0f);
    EXPECT_EQ(ocean.time(), 7.0f);
}

TEST(OceanSettings, ATimeThatIsNotFiniteIsSkippedWithALogLine) {
    OceanSimulation ocean(test::moderateSea());
    ocean.update(2.0f);
    float before = ocean.cellHeight(10.0f, 10.0f);
    // Starts after the good update, so what it holds comes from the skipped one; the sea must then
    // still answer with the time and height of the last finite update.
    LogCapture log;
    ocean.update(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.hasLine("Ocean update at time inf skipped: the time is not finite."));
    EXPECT_EQ(ocean.time(), 2.0f);
    EXPECT_EQ(ocean.cellHeight(10.0f, 10.0f), before);
}

}  // namespace
}  // namespace sw
