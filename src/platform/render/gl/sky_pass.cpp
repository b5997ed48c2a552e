#include "platform/render/gl/sky_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/cloud_noise.h"

namespace sw::gl {

namespace {

// The triangle comes from the vertex index alone, so no buffer is needed.
constexpr const char* kVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform float uSunGlow;
uniform float uCloudCover;
uniform vec3 uCloudColor;
uniform float uTime;
uniform sampler2D uClouds;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamera);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.45));
    // Below the horizon (seen only where no sea is drawn) the haze stays.
    if (dir.y < 0.0) color = mix(uHorizon, uHorizon * 0.8, clamp(-dir.y * 3.0, 0.0, 1.0));
    float sun = max(dot(dir, uTowardSun), 0.0);
    float wide = pow(sun, 5.0);
    color += uSunColor * (uSunGlow * wide * (0.5 - 0.35 * up));
    float disc = pow(sun, 900.0) * 4.0 + pow(sun, 40.0) * 0.25;
    if (uCloudCover > 0.0 && dir.y > 0.0) {
        // The point on a flat layer one unit overhead; two lookups at two scales, drifting apart.
        vec2 layer = dir.xz / (dir.y + 0.04);
        vec2 drift = vec2(0.0040, 0.0016) * uTime;
        float n = texture(uClouds, layer * 0.21 + drift).r * 0.72 +
                  texture(uClouds, layer * 0.77 - drift * 1.6).r * 0.28;
        // The noise is spread evenly, so the cover is about the share of the sky clouded over.
        float edge = 1.0 - uCloudCover;
        float density = smoothstep(edge - 0.12, edge + 0.12, n) * smoothstep(0.0, 0.14, dir.y);
        // Thick clouds are darker underneath, the more so under an overcast; their thin edges
        // catch the sun.
        float thickness = smoothstep(0.3, 0.95, n);
        vec3 cloud = uCloudColor * mix(1.05, 0.8 - 0.3 * uCloudCover, thickness) +
                     uSunColor * wide * (0.4 * (1.0 - thickness));
        color = mix(color, cloud, density);
        disc *= 1.0 - density;
    }
    color += uSunColor * disc;
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::~SkyPass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::init(std::string& error) {
    if (!shader_.build("sky", kVertex, kFragment, error))
        return false;
    constexpr int kCloudPicture = 256;
    clouds_.uploadTiledRed(kCloudPicture, kCloudPicture, cloudNoise(kCloudPicture));
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::draw(const View& view) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    shader_.use();
    glm::mat4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(shader_.uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(inverse));
    glUniform3fv(shader_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform3fv(shader_.uniform("uZenith"), 1, glm::value_ptr(view.zenith));
    glUniform3fv(shader_.uniform("uHorizon"), 1, glm::value_ptr(view.horizon));
    glUniform3fv(shader_.uniform("uTowardSun"), 1, glm::value_ptr(view.lighting.towardSun));
    glUniform3fv(shader_.uniform("uSunColor"), 1, glm::value_ptr(view.lighting.sunColor));
    glUniform1f(shader_.uniform("uSunGlow"), view.sunGlow);
    glUniform1f(shader_.uniform("uCloudCover"), view.cloudCover);
    glUniform3fv(shader_.uniform("uCloudColor"), 1, glm::value_ptr(view.cloudColor));
    glUniform1f(shader_.uniform("uTime"), view.time);
    clouds_.bind(0);
    glUniform1i(shader_.uniform("uClouds"), 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace sw::gl
