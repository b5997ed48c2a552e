#include "platform/render/gl/water_pass.h"

#include <cmath>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/water_field.h"

namespace sw::gl {

namespace {

constexpr int kSegments = 128;        // around the camera
constexpr float kInnerRadius = 0.5f;  // metres; the centre point fills the hole
constexpr float kRingGrowth = 1.0f + 2.0f * 3.14159265f / kSegments;  // cells stay square
constexpr float kReach = 20000.0f;  // metres; the far clip cuts the rings off where it lies

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uTileSize;
uniform float uTexel;       // half a texel, so grid points fall on texel centres
uniform float uWaveFade;    // distance at which the waves have flattened out
uniform sampler2D uDisplacement;
out vec3 vWorld;
out vec2 vUv;
out float vFade;
out vec2 vHeightFoam;  // the undisplaced height and the foam, carried to the fragments
void main() {
    vec2 offset = aPosition.xz;
    vec2 ground = uCamera.xz + offset;
    vec2 uv = ground / uTileSize + uTexel;
    float fade = 1.0 - smoothstep(0.35 * uWaveFade, uWaveFade, length(offset));
    vec4 d = textureLod(uDisplacement, uv, 0.0) * fade;
    vWorld = vec3(ground.x + d.x, d.y, ground.y + d.z);
    vUv = uv;
    vFade = fade;
    vHeightFoam = d.yw;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in float vFade;
in vec2 vHeightFoam;
uniform sampler2D uSlope;
uniform vec3 uCamera;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uZenith;
uniform float uWaveScale;  // the sea's crest height, for depth colouring
uniform float uTime;
out vec4 fragColor;
void main() {
    vec4 s = texture(uSlope, vUv) * vFade;
    // Ripples: the same field at a smaller scale, turned and drifting, fading with distance.
    float distance = length(uCamera - vWorld);
    vec2 rippleUv = mat2(0.8, -0.6, 0.6, 0.8) * vUv * 5.3 + vec2(0.013, 0.007) * uTime;
    vec4 ripple = texture(uSlope, rippleUv) * (1.0 - smoothstep(20.0, 150.0, distance));
    vec2 slope = s.xy + ripple.xy * 0.6;
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(uCamera - vWorld);
    float cosView = max(dot(n, toEye), 0.0);
    float grazing = 1.0 - cosView;
    float grazing2 = grazing * grazing;
    float fresnel = 0.02 + 0.98 * grazing2 * grazing2 * grazing;

    vec3 deep = vec3(0.03, 0.15, 0.25);
    vec3 shallow = vec3(0.08, 0.40, 0.46);
    float depth = clamp(0.5 + 0.5 * vHeightFoam.x / max(uWaveScale, 0.05), 0.0, 1.0);
    vec3 body = mix(deep, shallow, depth * 0.7 + 0.3 * cosView * cosView);
    body *= 0.55 + 0.45 * max(dot(n, uTowardSun), 0.0);

    vec3 r = reflect(-toEye, n);
    vec3 sky = mix(uFogColor, uZenith, pow(clamp(r.y, 0.0, 1.0), 0.45));
    vec3 color = mix(body, sky, clamp(fresnel, 0.0, 1.0));

    float toSun = log2(max(dot(r, uTowardSun), 1e-6));
    float glint = exp2(1500.0 * toSun) * 3.0 + exp2(120.0 * toSun) * 0.12;
    color += uSunColor * glint;

    float foam = clamp(vHeightFoam.y, 0.0, 1.0);
    color = mix(color, vec3(0.92, 0.95, 0.97), foam * 0.85);
    fragColor = vec4(applyFog(color, distance), 1.0);
}
)";

}  // namespace

WaterPass::~WaterPass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0)
        glDeleteBuffers(1, &ibo_);
}

bool WaterPass::init(std::string& error) {
    if (!shader_.build("water", kVertex, std::string(kFogGlsl) + kFragment, error))
        return false;

    // Rings at radii growing by a constant factor, so that every cell is about square: as fine
    // as the waves near the camera, a few hundred rings out to the horizon.
    std::vector<float> radii{0.0f};
    for (float r = kInnerRadius; r < kReach; r *= kRingGrowth)
        radii.push_back(r);
    radii.push_back(kReach);
    std::vector<float> vertices;
    vertices.insert(vertices.end(), {0.0f, 0.0f, 0.0f});  // the centre
    for (size_t ring = 1; ring < radii.size(); ++ring)
        for (int s = 0; s < kSegments; ++s) {
            float a = 2.0f * 3.14159265f * static_cast<float>(s) / kSegments;
            vertices.insert(vertices.end(),
                            {radii[ring] * std::cos(a), 0.0f, radii[ring] * std::sin(a)});
        }
    std::vector<uint32_t> indices;
    auto at = [](size_t ring, int s) {
        return static_cast<uint32_t>(1 + (ring - 1) * kSegments + (s % kSegments));
    };
    // Wound so that the side facing up is the front.
    // Ring by ring outward, so that the sea out to any distance is a prefix of the indices.
    for (int s = 0; s < kSegments; ++s)
        indices.insert(indices.end(), {0u, at(1, s + 1), at(1, s)});
    reach_ = {{radii[1], static_cast<GLsizei>(indices.size())}};
    for (size_t ring = 1; ring + 1 < radii.size(); ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            indices.insert(indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s)});
            indices.insert(indices.end(), {at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s)});
        }
        reach_.push_back({radii[ring + 1], static_cast<GLsizei>(indices.size())});
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(indices.size());

    // A flat sea until the first update.
    std::vector<float> flat(4, 0.0f);
    displacement_.uploadFloat4(1, 1, flat);
    slope_.uploadFloat4(1, 1, flat);
    return true;
}

void WaterPass::update(const OceanSimulation& ocean) {
    if (&ocean == uploadedFrom_ && ocean.time() == uploadedTime_)
        return;
    WaterField f = packWaterField(ocean);
    displacement_.uploadFloat4(f.size, f.size, f.displacement);
    slope_.uploadFloat4(f.size, f.size, f.slope);
    uploadedFrom_ = &ocean;
    uploadedTime_ = ocean.time();
    tileSize_ = f.tileSize;
    gridSize_ = f.size;
}

void WaterPass::draw(const View& view) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform1f(shader_.uniform("uTileSize"), tileSize_);
    glUniform1f(shader_.uniform("uTexel"), 0.5f / static_cast<float>(gridSize_));
    // Where a ring cell grows past two grid cells the rings cannot follow the waves any more.
    float ringsPerRadian = static_cast<float>(kSegments) / (2.0f * 3.14159265f);
    float gridCell = tileSize_ / static_cast<float>(gridSize_);
    glUniform1f(shader_.uniform("uWaveFade"), 2.0f * gridCell * ringsPerRadian * 2.0f);
    glUniform3fv(shader_.uniform("uTowardSun"), 1, glm::value_ptr(view.lighting.towardSun));
    glUniform3fv(shader_.uniform("uSunColor"), 1, glm::value_ptr(view.lighting.sunColor));
    glUniform3fv(shader_.uniform("uZenith"), 1, glm::value_ptr(view.zenith));
    glUniform3fv(shader_.uniform("uFogColor"), 1, glm::value_ptr(view.horizon));
    glUniform1f(shader_.uniform("uFogDensity"), view.lighting.fogDensity);
    glUniform1f(shader_.uniform("uFar"), view.farClip);
    glUniform1f(shader_.uniform("uWaveScale"), 1.0f);
    glUniform1f(shader_.uniform("uTime"), view.time);
    displacement_.bind(0);
    slope_.bind(1);
    glUniform1i(shader_.uniform("uDisplacement"), 0);
    glUniform1i(shader_.uniform("uSlope"), 1);
    // Only the rings that reach the far clip (nothing beyond it can be seen).
    GLsizei count = indexCount_;
    for (const Reach& r : reach_)
        if (r.radius >= view.farClip) {
            count = r.indices;
            break;
        }
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace sw::gl
