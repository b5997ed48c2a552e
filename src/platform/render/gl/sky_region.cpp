#include "platform/render/gl/sky_region.h"

#include <algorithm>
#include <cmath>

namespace sw::gl {

namespace {

// Metres: a camera lower than this over the water's rest level may be among the waves.
constexpr float kLowestCamera = 0.5f;
// Of the line's rise across the screen: how far the region reaches past the line, a few pixels.
constexpr float kMargin = 0.01f;

}  // namespace

SkyRegion skyRegion(const glm::mat4& viewProjection, Vec3 camera, float seaReach) {
    SkyRegion region;
    if (!(seaReach > 0.0f) || !(camera.y > kLowestCamera))
        return region;
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const Vec2 square[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    Vec3 far[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 p = inverse * glm::vec4(square[i], 1.0f, 1.0f);
        if (!(std::abs(p.w) > 0.0f))
            return region;
        far[i] = Vec3(p) / p.w;
    }
    // Only a perspective of the usual kind maps the screen onto the far plane affinely.
    float longest = 0.0f;
    for (const Vec3& f : far)
        longest = std::max(longest, glm::distance(f, camera));
    const Vec3 skew = far[0] + far[2] - far[1] - far[3];
    if (!std::isfinite(longest) || !(glm::length(skew) <= 1e-3f * longest))
        return region;
    // A ray toward far point f meets the rest level at a distance of height · |f - camera| /
    // (camera.y - f.y), within the reach wherever f lies this far below the camera, or further.
    const float covered = camera.y * longest / seaReach;
    float above[4];
    for (int i = 0; i < 4; ++i)
        above[i] = far[i].y - camera.y + covered;
    const float margin = kMargin * (std::abs(above[1] - above[0]) + std::abs(above[3] - above[0]));
    for (float& a : above)
        a += margin;
    if (std::all_of(above, above + 4, [](float a) { return a >= 0.0f; }))
        return region;
    region.whole = false;
    // The square cut by the line, corner by corner.
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        if (above[i] >= 0.0f)
            region.corners.push_back(square[i]);
        if ((above[i] >= 0.0f) != (above[j] >= 0.0f)) {
            const float t = above[i] / (above[i] - above[j]);
            region.corners.push_back(glm::mix(square[i], square[j], t));
        }
    }
    return region;
}

}  // namespace sw::gl
