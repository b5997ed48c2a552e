// The screen left to the sky over a sea: every pixel whose ray does not meet the water within the
// sea's reach stays in it, whatever way the camera looks; the sea's own part of the screen is
// left out, and without a sea, or with the camera among the waves, nothing is.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/sky_region.h"

namespace sw::gl {
namespace {

const glm::mat4 kProjection =
    glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);

glm::mat4 viewProjection(Vec3 eye, Vec3 target, Vec3 up = Vec3(0, 1, 0)) {
    return kProjection * glm::lookAtLH(eye, target, up);
}

// Whether `p` lies inside the convex polygon (either winding), its edges included.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    float sign = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(cross) < 1e-6f)
            continue;
        if (sign != 0.0f && (cross > 0.0f) != (sign > 0.0f))
            return false;
        sign = cross;
    }
    return true;
}

TEST(SkyRegion, KeepsEveryPixelTheSeaCannotCover) {
    struct Case {
        const char* name;
        Vec3 eye, target, up;
        float reach;
        bool whole;        // the whole screen is the sky's
        float leastSaved;  // at least this share of the screen left out
    };
    const Case cases[] = {
        {"level at the horizon", {0, 8, 0}, {0, 8, 100}, {0, 1, 0}, 1000.0f, false, 0.4f},
        {"following a ship", {0, 6, -12}, {0, 2, 10}, {0, 1, 0}, 800.0f, false, 0.6f},
        {"rolled", {0, 8, 0}, {0, 6, 100}, {0.3f, 1, 0}, 1000.0f, false, 0.3f},
        {"high up, short reach", {0, 300, 0}, {0, 250, 100}, {0, 1, 0}, 600.0f, false, 0.0f},
        {"looking up", {0, 8, 0}, {0, 100, 100}, {0, 1, 0}, 1000.0f, true, 0.0f},
        {"straight down", {0, 30, 0}, {0, 0, 0.01f}, {0, 1, 0}, 1000.0f, false, 1.0f},
        {"no sea", {0, 8, 0}, {0, 8, 100}, {0, 1, 0}, 0.0f, true, 0.0f},
        {"among the waves", {0, 0.2f, 0}, {0, 0.2f, 100}, {0, 1, 0}, 1000.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::mat4 vp = viewProjection(c.eye, c.target, c.up);
        const SkyRegion region = skyRegion(vp, c.eye, c.reach);
        ASSERT_EQ(region.whole, c.whole);
        if (region.whole)
            continue;
        ASSERT_TRUE(region.corners.empty() || region.corners.size() >= 3);
        ASSERT_LE(region.corners.size(), 5u);
        const glm::mat4 inverse = glm::inverse(vp);
        int left = 0, all = 0;
        for (float y = -1.0f; y <= 1.0f; y += 0.02f)
            for (float x = -1.0f; x <= 1.0f; x += 0.02f, ++all) {
                const glm::vec4 far = inverse * glm::vec4(x, y, 1.0f, 1.0f);
                const Vec3 ray = Vec3(far) / far.w - c.eye;
                // Where the ray meets the water, if it does.
                const float distance = ray.y < 0.0f ? c.eye.y / -ray.y * glm::length(ray) : 1e30f;
                const bool sky = !region.corners.empty() && inside(region.corners, {x, y});
                if (distance > c.reach) {
                    ASSERT_TRUE(sky) << x << ", " << y;
                }
                left += sky ? 0 : 1;
            }
        EXPECT_GE(static_cast<float>(left) / static_cast<float>(all), c.leastSaved);
    }
}

}  // namespace
}  // namespace sw::gl
