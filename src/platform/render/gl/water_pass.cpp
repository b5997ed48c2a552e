#include "platform/render/gl/water_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/water_field.h"

namespace sw::gl {

namespace {

constexpr int kSegments = 128;      // around the camera
constexpr int kSectors = 16;        // drawn, or skipped when out of view, one by one
constexpr float kReach = 20000.0f;  // metres; the far clip cuts the rings off where it lies
// How far a wave can move the surface from its rest point, metres: the choice of the shader for a
// part of the sea leaves this much room.
constexpr float kWaveMargin = 6.0f;
// Metres: the first step of the sea that is asked about the wakes reaches out to here.
constexpr float kNearRadius = 24.0f;
// Metres added to how far the waves move the surface when asking what of the sea can be in view:
// the view's sides are found in single precision.
constexpr float kRoundingMargin = 0.25f;
// Bands of rings: how many of a sector's are asked at a time whether they can be in view.
constexpr int kBandsPerTest = 4;
// Metres: how high a full bow wave stands.
constexpr float kWakeCrest = 0.45f;
// Metres from the camera at which the ripples have faded out (the water shader's fade).
constexpr float kRippleReach = 150.0f;
// How much farther out each step of the sea that is asked about the wakes reaches than the last.
constexpr float kWakeStepGrowth = 1.4f;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uTileSize;
uniform float uTexel;       // half a texel, so grid points fall on texel centres
uniform float uWaveFade;    // distance at which the waves have flattened out
uniform sampler2D uDisplacement;
uniform float uWakeCrest;   // metres the water stands up where the wake map's crest is full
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
#if SEA_WAKES
    // Only where the map holds wakes: the others are drawn where it is empty.
    vWorld.y += wakeAt(vWorld.xz).b * uWakeCrest;
#endif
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
uniform vec3 uSeaLight;  // the water's own colour under the scene's light
uniform float uWaveScale;  // the sea's crest height, for depth colouring
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 toCamera = uCamera - vWorld;
    float distance = length(toCamera);
#if SEA_WAVES
    vec2 slope = texture(uSlope, vUv).xy * vFade;
#else
    vec2 slope = vec2(0.0);
#endif
#if SEA_RIPPLES
    // Ripples: the same field at a smaller scale, turned and drifting, fading with distance.
    vec2 rippleUv = mat2(0.8, -0.6, 0.6, 0.8) * vUv * 5.3 + vec2(0.013, 0.007) * uTime;
    vec2 ripple = texture(uSlope, rippleUv).xy * (1.0 - smoothstep(20.0, 150.0, distance));
    slope += ripple * 0.6;
#endif
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = toCamera / distance;
    float cosView = max(dot(n, toEye), 0.0);
    float grazing = 1.0 - cosView;
    float grazing2 = grazing * grazing;
    float fresnel = 0.02 + 0.98 * grazing2 * grazing2 * grazing;

    vec3 deep = vec3(0.03, 0.15, 0.25);
    vec3 shallow = vec3(0.08, 0.40, 0.46);
    float depth = clamp(0.5 + 0.5 * vHeightFoam.x / max(uWaveScale, 0.05), 0.0, 1.0);
    vec3 body = mix(deep, shallow, depth * 0.7 + 0.3 * cosView * cosView);
    body *= uSeaLight * (0.55 + 0.45 * max(dot(n, uTowardSun), 0.0));

#if SEA_WAKES
    vec4 wake = wakeAt(vWorld.xz);
#else
    vec4 wake = vec4(0.0);
#endif
    float shade = 1.0 - wake.g;  // the hulls' shadows take the sun's light off the water

    vec3 r = reflect(-toEye, n);
    vec3 sky = mix(uFogColor, uZenith, pow(clamp(r.y, 0.0, 1.0), 0.45));
    vec3 color = mix(body, sky, clamp(fresnel, 0.0, 1.0));

    // The glint's 1500th and 120th powers by squaring: a software rasteriser pays several times
    // as much for a logarithm and two exponentials.
    float s1 = max(dot(r, uTowardSun), 0.0);
    float s4 = s1 * s1;
    s4 *= s4;
    float s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16, s64 = s32 * s32;
    float s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256, s1024 = s512 * s512;
    float glint = s1024 * s256 * s128 * s64 * s16 * s8 * s4 * 3.0 + s64 * s32 * s16 * s8 * 0.12;
    color += uSunColor * glint * shade;

    // Under a wake's foam the water is full of bubbles: paler and greener than the sea around.
    float foam = clamp(vHeightFoam.y, 0.0, 1.0);
#if SEA_WAKES
    if (wake.r > 0.0) {
        float churn = wakeChurn(vWorld.xz);
        color = mix(color, vec3(0.32, 0.60, 0.60) * uSeaLight, wakeWater(wake, churn));
        foam = max(foam, wakeFoam(wake, churn));
    }
#endif
    color = mix(color, vec3(0.92, 0.95, 0.97), foam * 0.85);
    color *= 1.0 - 0.45 * wake.g;
    fragColor = vec4(applyFog(color, distance), 1.0);
}
)";

// The water shaders, each drawing what is left of the sea's detail where the rest has faded out
// or is absent: the waves' slopes (gone past the calm radius), the ripples (gone past their
// reach) and the wakes' map (empty away from the wakes).
constexpr struct {
    const char* name;
    const char* defines;
} kDetails[WaterPass::kDetailLevels] = {
    {"water", "#define SEA_WAVES 1\n#define SEA_RIPPLES 1\n#define SEA_WAKES 1\n"},
    {"water without wakes", "#define SEA_WAVES 1\n#define SEA_RIPPLES 1\n#define SEA_WAKES 0\n"},
    {"water without ripples", "#define SEA_WAVES 1\n#define SEA_RIPPLES 0\n#define SEA_WAKES 1\n"},
    {"water without ripples or wakes",
     "#define SEA_WAVES 1\n#define SEA_RIPPLES 0\n#define SEA_WAKES 0\n"},
    {"calm water", "#define SEA_WAVES 0\n#define SEA_RIPPLES 0\n#define SEA_WAKES 0\n"},
};

// The box on the water around the part of `sector` from `inner` to `outer` metres around the
// camera, widened by `margin`.
void sectorBox(const WaterRings& rings, int sector, Vec3 camera, float inner, float outer,
               float margin, Vec2& min, Vec2& max) {
    constexpr float kTurn = 6.28318531f;
    const float half = 0.5f * kTurn / static_cast<float>(rings.sectors);
    const float a0 = kTurn * static_cast<float>(sector) / static_cast<float>(rings.sectors);
    const float a1 = a0 + 2.0f * half;
    // The outer arc lies within its chord's corners and the point where its end tangents meet.
    const Vec2 corners[5] = {
        inner * Vec2(std::cos(a0), std::sin(a0)), inner * Vec2(std::cos(a1), std::sin(a1)),
        outer * Vec2(std::cos(a0), std::sin(a0)), outer * Vec2(std::cos(a1), std::sin(a1)),
        outer / std::cos(half) * Vec2(std::cos(a0 + half), std::sin(a0 + half))};
    min = Vec2(std::numeric_limits<float>::max());
    max = Vec2(std::numeric_limits<float>::lowest());
    for (const Vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    const Vec2 centre{camera.x, camera.z};
    min += centre - margin;
    max += centre + margin;
}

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
    for (int d = 0; d < kDetailLevels; ++d)
        if (!shaders_[d].build(
                kDetails[d].name, kDetails[d].defines + std::string(kWakeGlsl) + kVertex,
                kDetails[d].defines + std::string(kFogGlsl) + kWakeGlsl + kFragment, error))
            return false;
    if (!wakeFoam_.init(error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    buildMesh();

    // A flat sea until the first update.
    std::vector<float> flat(4, 0.0f);
    displacement_.uploadFloat4(1, 1, flat);
    slope_.uploadFloat2(1, 1, std::vector<float>(2, 0.0f));
    farthestMove_ = kWakeCrest + kRoundingMargin;
    return true;
}

float WaterPass::calmRadius() const {
    // Where a square ring cell grows past two grid cells the rings cannot follow the waves any
    // more; they have flattened out by twice that.
    const float ringsPerRadian = static_cast<float>(kSegments) / (2.0f * 3.14159265f);
    return 2.0f * 2.0f * gridCell() * ringsPerRadian;
}

float WaterPass::gridCell() const {
    return tileSize_ / static_cast<float>(gridSize_);
}

void WaterPass::buildMesh() {
    // Half a grid cell is as fine as the field's own detail goes.
    rings_ = buildWaterRings(0.5f * gridCell(), calmRadius(), kReach, kSegments, kSectors);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rings_.positions.size() * sizeof(float)),
                 rings_.positions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(rings_.indices.size() * sizeof(uint32_t)),
                 rings_.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

void WaterPass::update(const OceanSimulation& ocean) {
    if (&ocean == uploadedFrom_ && ocean.time() == uploadedTime_)
        return;
    WaterField f = packWaterField(ocean);
    displacement_.uploadFloat4(f.size, f.size, f.displacement);
    slope_.uploadFloat2(f.size, f.size, f.slope);
    uploadedFrom_ = &ocean;
    uploadedTime_ = ocean.time();
    highestCrest_ = 0.0f;
    float farthest = 0.0f;
    for (size_t k = 0; k + 3 < f.displacement.size(); k += 4) {
        highestCrest_ = std::max(highestCrest_, f.displacement[k + 1]);
        farthest = std::max(farthest, glm::length(Vec3(f.displacement[k], f.displacement[k + 1],
                                                       f.displacement[k + 2])));
    }
    // The vertex shader blends texels and fades them, which moves no vertex farther than the
    // farthest texel; a bow wave raises it by its crest besides.
    farthestMove_ = farthest + kWakeCrest + kRoundingMargin;
    if (f.tileSize != tileSize_ || f.size != gridSize_) {
        tileSize_ = f.tileSize;
        gridSize_ = f.size;
        buildMesh();
    }
}

void WaterPass::drawWakes(const std::vector<const Wake*>& wakes, bool shadows, const View& view) {
    wakeFoam_.render(wakes, shadows, view);
}

void WaterPass::setUniforms(ShaderProgram& shader, const View& view) {
    shader.use();
    glUniformMatrix4fv(shader.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader.uniform("uCamera"), 1, glm::value_ptr(view.position));
    glUniform1f(shader.uniform("uTileSize"), tileSize_);
    glUniform1f(shader.uniform("uTexel"), 0.5f / static_cast<float>(gridSize_));
    glUniform1f(shader.uniform("uWaveFade"), calmRadius());
    glUniform3fv(shader.uniform("uTowardSun"), 1, glm::value_ptr(view.lighting.towardSun));
    glUniform3fv(shader.uniform("uSunColor"), 1, glm::value_ptr(view.lighting.sunColor));
    glUniform3fv(shader.uniform("uZenith"), 1, glm::value_ptr(view.zenith));
    glUniform3fv(shader.uniform("uSeaLight"), 1, glm::value_ptr(view.seaLight));
    glUniform3fv(shader.uniform("uFogColor"), 1, glm::value_ptr(view.horizon));
    glUniform1f(shader.uniform("uFogDensity"), view.lighting.fogDensity);
    glUniform1f(shader.uniform("uFar"), view.farClip);
    glUniform1f(shader.uniform("uWaveScale"), 1.0f);
    glUniform1f(shader.uniform("uTime"), view.time);
    glUniform1i(shader.uniform("uDisplacement"), 0);
    glUniform1i(shader.uniform("uSlope"), 1);
    glUniform1i(shader.uniform("uWakeMap"), 2);
    glUniform1i(shader.uniform("uWakeNoise"), 3);
    glUniform3fv(shader.uniform("uWakeWindow"), 1, glm::value_ptr(wakeFoam_.window()));
    glUniform1f(shader.uniform("uWakeCrest"), kWakeCrest);
}

void WaterPass::draw(const View& view) {
    sectorsDrawn_ = 0;
    trianglesDrawn_ = 0;
    wakeTrianglesDrawn_ = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    displacement_.bind(0);
    slope_.bind(1);
    wakeFoam_.bind(2, 3);
    // Only the rings that reach the far clip (nothing beyond it can be seen), and only the sectors
    // in view.
    const int bands = rings_.bandsReaching(view.farClip);
    const float outer = rings_.radii[static_cast<size_t>(bands)];
    // The outer ring's sides cut inside its circle; the waves stay well within it. A camera among
    // the waves may look out under them, where the sea covers nothing.
    reach_ = view.position.y > highestCrest_ + kWakeCrest
                 ? outer * std::cos(3.14159265f / static_cast<float>(rings_.segments))
                 : 0.0f;
    // Per sector, the bands it draws: from the nearest to the farthest of its few bands at a time
    // that can be in view. The rasteriser shades every vertex it is given and sets up every
    // triangle before it finds them off the screen, and most of a sector that is in view is not:
    // the fine rings around the camera lie mostly behind or below the view, and a sector at the
    // view's side is in it only for a stretch.
    firstBand_.assign(static_cast<size_t>(rings_.sectors), 0);
    endBand_.assign(static_cast<size_t>(rings_.sectors), 0);
    for (int s = 0; s < rings_.sectors; ++s) {
        int first = bands, end = 0;
        for (int a = 0; a < bands; a += kBandsPerTest) {
            const int b = std::min(bands, a + kBandsPerTest);
            if (waterSectorVisible(rings_, s, view.viewProjection, view.position,
                                   rings_.radii[static_cast<size_t>(a)],
                                   rings_.radii[static_cast<size_t>(b)], farthestMove_)) {
                first = std::min(first, a);
                end = b;
            }
        }
        if (first < end) {
            firstBand_[static_cast<size_t>(s)] = first;
            endBand_[static_cast<size_t>(s)] = end;
        }
        sectorsDrawn_ += end == bands ? 1 : 0;
    }
    // A software rasteriser pays for every lookup of every pixel, wanted or not, so each part of
    // the sea is drawn by the cheapest shader that draws it the same: past the ripples' reach
    // without them, past the waves and the wakes' map a calm sea, and away from the wakes without
    // the map. A wave moves the water by up to the margin, which keeps the changes where nothing
    // of theirs shows.
    const int rippleEnd = std::min(bands, rings_.bandsReaching(kRippleReach + kWaveMargin));
    const int wavesEnd = std::min(
        bands, rings_.bandsReaching(std::max(calmRadius(), WakeFoam::reach()) + kWaveMargin));
    struct Band {
        int from, to;        // bands of rings
        int wakes, noWakes;  // the shaders with and without the wakes' map
    };
    const Band parts[] = {
        {0, rippleEnd, 0, 1}, {rippleEnd, wavesEnd, 2, 3}, {wavesEnd, bands, 4, 4}};
    // The wakes lie around the ships, mostly a few tens of metres across, so a sector's bands are
    // asked about the foam in steps that widen with the distance: the sea beyond a ship's bow, or
    // short of its trail, is drawn without the map.
    std::vector<int> wakeSteps;
    for (float r = kNearRadius; r < WakeFoam::reach() + kWaveMargin; r *= kWakeStepGrowth)
        wakeSteps.push_back(rings_.bandsReaching(r));
    wakeSteps.push_back(bands);
    draws_.clear();
    for (const Band& part : parts)
        for (int s = 0; s < rings_.sectors; ++s) {
            const int from = std::max(part.from, firstBand_[static_cast<size_t>(s)]);
            const int to = std::min(part.to, endBand_[static_cast<size_t>(s)]);
            for (int a = from; a < to;) {
                int b = to;
                int shader = part.noWakes;
                if (part.wakes != part.noWakes) {
                    b = std::min(to, *std::upper_bound(wakeSteps.begin(), wakeSteps.end(), a));
                    Vec2 min, max;
                    sectorBox(rings_, s, view.position, rings_.radii[static_cast<size_t>(a)],
                              rings_.radii[static_cast<size_t>(b)], kWaveMargin, min, max);
                    if (wakeFoam_.foamWithin(min, max))
                        shader = part.wakes;
                }
                // One draw for neighbouring steps of a sector that take the same shader.
                if (!draws_.empty() && draws_.back().shader == shader &&
                    draws_.back().sector == s && draws_.back().to == a)
                    draws_.back().to = b;
                else
                    draws_.push_back({shader, s, a, b});
                a = b;
            }
        }
    glBindVertexArray(vao_);
    for (int d = 0; d < kDetailLevels; ++d) {
        bool ready = false;
        for (const Draw& draw : draws_) {
            if (draw.shader != d)
                continue;
            if (!ready) {
                setUniforms(shaders_[d], view);
                ready = true;
            }
            const uint32_t first = rings_.sectorStart(draw.sector) + rings_.sectorCount(draw.from);
            const auto count =
                static_cast<GLsizei>(rings_.sectorCount(draw.to) - rings_.sectorCount(draw.from));
            trianglesDrawn_ += count / 3;
            wakeTrianglesDrawn_ += d == parts[0].wakes || d == parts[1].wakes ? count / 3 : 0;
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(uintptr_t{first} * sizeof(uint32_t)));
        }
    }
    glBindVertexArray(0);
}

}  // namespace sw::gl
