// The sea's mesh: rings no finer than the field near the camera, about square cells while the
// waves are carried, a handful of rings over the calm far sea, sectors whose index runs cover the
// disc once; and the sectors out of view are found without losing any in it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/water_rings.h"

namespace sw::gl {
namespace {

TEST(WaterRings, SpacingFollowsTheFieldThenTheRadiusThenDoubles) {
    struct Case {
        float cell, calm, reach;
    };
    for (const Case c : {Case{1.0f, 163.0f, 20000.0f}, Case{0.01f, 2.0f, 1000.0f},
                         Case{6000.0f, 1e6f, 20000.0f}}) {
        SCOPED_TRACE(c.cell);
        WaterRings w = buildWaterRings(c.cell, c.calm, c.reach, 128, 16);
        ASSERT_GE(w.bands(), 2);
        EXPECT_EQ(w.radii.front(), 0.0f);
        EXPECT_EQ(w.radii.back(), c.reach);
        const float square = 6.2831853f / 128.0f;
        for (size_t k = 1; k + 1 < w.radii.size(); ++k) {
            const float r = w.radii[k], step = w.radii[k + 1] - r;
            EXPECT_GT(step, 0.0f);
            if (k + 2 < w.radii.size() && r < c.calm) {
                EXPECT_NEAR(step, std::max({c.cell, 0.05f, r * square}), 1e-3f * r + 1e-4f);
            }
        }
        EXPECT_LT(w.bands(), 300);
    }
    // The sea a level sees: about seventy rings, not hundreds.
    WaterRings level = buildWaterRings(1.0f, 163.0f, 20000.0f);
    EXPECT_LT(level.bandsReaching(1000.0f), 80);
}

TEST(WaterRings, SectorRunsCoverEveryCellOnce) {
    WaterRings w = buildWaterRings(2.0f, 100.0f, 5000.0f, 64, 8);
    const size_t vertices = w.positions.size() / 3;
    ASSERT_EQ(w.indices.size(), static_cast<size_t>(w.sectors) * w.sectorCount(w.bands()));
    for (uint32_t i : w.indices)
        ASSERT_LT(i, vertices);
    // The triangles' area adds up to the disc's polygon, and a prefix of a sector's run is the
    // sector out to that band.
    auto area = [&](uint32_t from, uint32_t count) {
        double sum = 0.0;
        for (uint32_t t = from; t < from + count; t += 3) {
            auto p = [&](uint32_t k) {
                return glm::dvec2(w.positions[w.indices[k] * 3], w.positions[w.indices[k] * 3 + 2]);
            };
            glm::dvec2 a = p(t), b = p(t + 1), c = p(t + 2);
            sum += 0.5 * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return sum;
    };
    auto polygon = [&](double r) { return 0.5 * 64 * r * r * std::sin(6.283185307 / 64); };
    double whole = 0.0;
    for (int s = 0; s < w.sectors; ++s)
        whole += area(w.sectorStart(s), w.sectorCount(w.bands()));
    EXPECT_NEAR(whole, polygon(5000.0), polygon(5000.0) * 1e-4);
    const int near = w.bandsReaching(30.0f);
    const double r = w.radii[static_cast<size_t>(near)];
    EXPECT_GE(r, 30.0);
    EXPECT_NEAR(area(w.sectorStart(3), w.sectorCount(near)) * w.sectors, polygon(r),
                polygon(r) * 1e-4);
}

TEST(WaterRings, SectorsBehindTheCameraAreOutOfView) {
    WaterRings w = buildWaterRings(1.0f, 160.0f, 20000.0f, 128, 16);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    auto seen = [&](Vec3 eye, Vec3 target) {
        const glm::mat4 vp = projection * glm::lookAtLH(eye, target, Vec3(0, 1, 0));
        std::vector<int> sectors;
        for (int s = 0; s < w.sectors; ++s)
            if (waterSectorVisible(w, s, vp, eye, 24.0f, 1000.0f, 6.0f))
                sectors.push_back(s);
        return sectors;
    };
    // Looking along +x (angle 0): the sectors either side of it, none of those behind.
    std::vector<int> ahead = seen({0, 8, 0}, {100, 0, 0});
    EXPECT_LE(ahead.size(), 8u);
    EXPECT_NE(std::find(ahead.begin(), ahead.end(), 0), ahead.end());
    EXPECT_NE(std::find(ahead.begin(), ahead.end(), 15), ahead.end());
    EXPECT_EQ(std::find(ahead.begin(), ahead.end(), 8), ahead.end());
    // Straight down from high up, the whole disc near the camera is in view.
    EXPECT_EQ(seen({0, 400, 0}, {0, 0, 0.01f}).size(), 16u);
}

}  // namespace
}  // namespace sw::gl
