// Internal to the GL renderer: the part of the screen where the sky can show through. A software
// rasteriser pays for every pixel of the sky's triangle, even where the depth test throws it away,
// and below the sea's far edge the sea covers every pixel: a ray that dips under the water's rest
// level within the sea's reach meets the water on its way, however the waves stand (it starts
// above them and ends below the flat sea further out). The rest of the screen is a convex
// polygon: the screen cut by a straight line, since the far plane's points are an affine function
// of the screen.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace sw::gl {

struct SkyRegion {
    bool whole = true;          // the whole screen, as when no sea can cover any of it
    std::vector<Vec2> corners;  // otherwise the polygon, in normalized device coordinates; may be
                                // empty when the sea fills the screen
};

// `seaReach`: metres from `camera` within which the sea covers every ray that meets its rest level
// (y = 0); 0 where no sea is drawn.
SkyRegion skyRegion(const glm::mat4& viewProjection, Vec3 camera, float seaReach);

}  // namespace sw::gl
