// Internal to the GL renderer: what every pass needs to know about the camera it draws for and the
// light and air of the scene.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/math.h"
#include "platform/render/gl/gl_renderer.h"

namespace sw::gl {

struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The sky's colours: the scene's Environment's, or from the camera's background colour.
    Vec3 zenith{0.19f, 0.30f, 0.47f};
    Vec3 horizon{0.6f, 0.7f, 0.8f};  // also the fog's colour
    float cloudCover = 0.0f;
    Vec3 cloudColor{1.0f};
    SceneLighting lighting;
    Vec3 seaLight{1.0f};   // the sea's own colour under this light, as a share of the default's
    float sunGlow = 0.0f;  // the wide glow of a low sun, 0 … 1
    float time = 0.0f;     // seconds, for moving effects
};

// The GLSL that every lit pass shares: fog toward the horizon colour, complete at the far clip.
inline constexpr const char* kFogGlsl = R"(
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFar;
vec3 applyFog(vec3 color, float distance) {
    float fog = 1.0 - exp(-uFogDensity * distance);
    fog = max(fog, smoothstep(0.7 * uFar, uFar, distance));
    return mix(color, uFogColor, clamp(fog, 0.0, 1.0));
}
)";

}  // namespace sw::gl
