/*
 * Paints the sky at the far depth over whatever part of the screen the sea leaves open. init()
 * builds the shader, the cloud texture and an empty vertex array, and must succeed before draw()
 * is called. draw() asks skyRegion() for the open part, then draws either one large triangle or a
 * fan over the region's corners. The vertex shader finds the far-plane point behind each vertex,
 * and the fragment shader turns the direction to it into gradient, sun and clouds.
 */
#include "platform/render/gl/sky_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/cloud_noise.h"
#include "platform/render/gl/sky_region.h"

namespace sw::gl {

namespace {

// The triangle comes from the vertex index alone, so no buffer is needed. The point on the far
// plane behind each pixel is a linear function of the screen, so it is found per vertex and
// interpolated rather than multiplied out per pixel. Where the sea covers part of the screen, a
// fan over the rest (sky_region.h) takes the triangle's place.
constexpr const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
uniform bool uWhole;
uniform vec2 uCorners[5];
out vec4 vFar;
void main() {
    vec2 p = uWhole ? vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0
                    : uCorners[gl_VertexID];
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The powers build up by squaring: wide is sun to the 5th, and doubling the exponent three times
// gives 10, 20, 40. sun128 goes 8, 16, 32, 64, 128. The disc multiplies 512 + 3 × 128 + 4, the
// 900th power, which leaves only a tiny spot bright. The 0.04 added to dir.y keeps the cloud
// layer's coordinates finite at the horizon. With a cover of 0.5, density rises from 0 to 1 as the
// noise goes from 0.38 to 0.62, and the disc dims by the same density.
constexpr const char* kFragment = R"(
in vec4 vFar;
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
    vec3 dir = normalize(vFar.xyz / vFar.w - uCamera);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uZenith, pow(up, 0.45));
    // Below the horizon (seen only where no sea is drawn) the haze stays.
    if (dir.y < 0.0) color = mix(uHorizon, uHorizon * 0.8, clamp(-dir.y * 3.0, 0.0, 1.0));
    // The sun's whole powers by multiplying: a software rasteriser pays several times as much for
    // pow's logarithm and exponential.
    float sun = max(dot(dir, uTowardSun), 0.0);
    float sun2 = sun * sun;
    float sun4 = sun2 * sun2;
    float wide = sun4 * sun;
    color += uSunColor * (uSunGlow * wide * (0.5 - 0.35 * up));
    float sun40 = wide * wide;
    sun40 *= sun40;
    sun40 *= sun40;
    float sun128 = sun4 * sun4;
    sun128 *= sun128;
    sun128 *= sun128;
    sun128 *= sun128;
    sun128 *= sun128;
    float sun512 = sun128 * sun128;
    sun512 *= sun512;
    float disc = sun512 * sun128 * sun128 * sun128 * sun4 * 4.0 + sun40 * 0.25;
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

// Needs a current GL context. A shader failure returns before the texture and the vertex array are
// made.
bool SkyPass::init(std::string& error) {
    if (!shader_.build("sky", kVertex, kFragment, error))
        return false;
    constexpr int kCloudPicture = 256;
    clouds_.uploadTiledRed(kCloudPicture, kCloudPicture, cloudNoise(kCloudPicture));
    // Stays without attributes, as the shader works from gl_VertexID and uniforms alone.
    glGenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::draw(const View& view, float seaReach) {
    // The sea's last few metres before the far plane may round to its depth and let the sky in.
    constexpr float kSureDepth = 0.9f;
    // The reach is capped at nine tenths of the far clip: with a far clip of 1000 and a reach of
    // 2000, the sea is trusted to cover rays only up to 900.
    const SkyRegion region = skyRegion(view.viewProjection, view.position,
                                       std::min(seaReach, kSureDepth * view.farClip));
    // Fewer than three corners enclose no pixels. Leaving here also comes before any GL state is
    // touched, and guarantees that corners.front() exists below.
    if (!region.whole && region.corners.size() < 3)
        return;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly 1, the same as a depth buffer cleared to 1, so GL_LESS would
    // reject it everywhere.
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
    glUniform1i(shader_.uniform("uWhole"), region.whole ? 1 : 0);
    // A square cut by one straight line has at most five corners, which is the size of uCorners in
    // the vertex shader.
    if (!region.whole)
        glUniform2fv(shader_.uniform("uCorners"), static_cast<GLsizei>(region.corners.size()),
                     glm::value_ptr(region.corners.front()));
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land on (−1, −1), (3, −1) and (−1, 3), a triangle that contains the
    // whole screen. The fan works because the cut square is convex.
    if (region.whole)
        glDrawArrays(GL_TRIANGLES, 0, 3);
    else
        glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(region.corners.size()));
    glBindVertexArray(0);
    // Depth writes and GL_LESS are put back for later passes; blending and culling stay off, so a
    // pass that needs them must enable them.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace sw::gl
