/*
 * Turns the scene's wakes into quads and draws them from above into a square texture that the
 * water shader later reads by world position. Setup must succeed first: it builds the shader, the
 * zeroed texture and the framebuffer around it. Each frame then places the map's corner near the
 * camera, gathers vertices and their bounding boxes, and draws if there is something to draw or
 * old foam to wipe. The corner and a flag for an empty map are shared state: they decide where
 * vertices land in the map, where the water shader looks, and what the box query answers.
 */
#include "platform/render/gl/wake_foam.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/render/gl/cloud_noise.h"
#include "platform/render/wake.h"

namespace sw::gl {

namespace {

constexpr int kNoiseTexels = 128;

// Maps world x, z straight to clip space, with no camera matrix. With the corner at x = 100 and a
// 192 m map, a vertex at x = 196 gives 96 / 192 * 2 - 1 = 0, the middle. The kind travels as a
// float, so 0.5 is added before truncation to round it.
constexpr const char* kVertex = R"(
layout(location = 0) in vec4 aPlace;  // world x, z; metres across and along
layout(location = 1) in vec3 aShape;
layout(location = 2) in vec2 aStrength;
layout(location = 3) in float aKind;
uniform vec3 uWindow;  // the map's corner on the water, 1 / its size
out vec2 vLocal;
out vec3 vShape;
out vec2 vStrength;
flat out int vKind;
void main() {
    vLocal = aPlace.zw;
    vShape = aShape;
    vStrength = aStrength;
    vKind = int(aKind + 0.5);
    gl_Position = vec4((aPlace.xy - uWindow.xy) * uWindow.z * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The kinds as wake_foam_mesh.h numbers them: trail, bow wave, wash, shadow.
constexpr const char* kFragment = R"(
in vec2 vLocal;
in vec3 vShape;
in vec2 vStrength;
flat in int vKind;
out vec4 fragColor;  // foam, shadow, crest, unused
void main() {
    float across = abs(vLocal.x), along = vLocal.y;
    float foam = 0.0, shadow = 0.0, crest = 0.0;
    if (vKind == 0) {
        float churn = across / max(vShape.x, 0.01);
        float off = across - vShape.y;
        float arm = off / max(vShape.z, 0.01);
        // The arms are rows of short crests slanting off the path, not one even line.
        float slant = 0.5 + 0.5 * sin(1.2 * along + 2.2 * off);
        float arms = vStrength.y * exp(-arm * arm) * (0.25 + 0.75 * slant * slant);
        foam = max(vStrength.x * exp(-2.0 * churn * churn), 0.6 * arms);
        crest = 0.8 * arms;
    } else if (vKind == 1) {
        // The hull widens from its stem to its full beam over the first third of its length;
        // the wave stands just off its side and leans outward going aft.
        float hull = vShape.x * sqrt(clamp(along / (0.3 * vShape.y), 0.0, 1.0));
        float back = max(along, 0.0);
        float off = (across - hull - 0.2 - 0.3 * back) / (0.45 + 0.08 * back);
        float fade = (1.0 - smoothstep(0.15 * vShape.y, 0.6 * vShape.y, along)) *
                     smoothstep(-2.0, -0.3, along);
        foam = vStrength.x * exp(-off * off) * fade;
        crest = foam;
    } else if (vKind == 2) {
        float wide = across / (1.3 * vShape.x);
        foam = vStrength.x * exp(-wide * wide) *
               (1.0 - smoothstep(0.2 * vShape.y, vShape.y, along)) * smoothstep(-3.0, 0.0, along);
        crest = 0.3 * foam;
    } else {
        float r = length(vLocal / max(vShape.xy, vec2(0.01)));
        shadow = vStrength.x * (1.0 - smoothstep(0.5, 1.25, r));
    }
    fragColor = vec4(foam, shadow, crest, 0.0);
}
)";

}  // namespace

// The names stay 0 until init() creates them, so an object that was never initialised makes no GL
// call here. Otherwise the GL context must still be current.
WakeFoam::~WakeFoam() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
    if (framebuffer_ != 0)
        glDeleteFramebuffers(1, &framebuffer_);
    if (map_ != 0)
        glDeleteTextures(1, &map_);
}

// Fails only when the shader does not build. A framebuffer the driver rejects still returns true
// and is remembered in usable_, which render() and foamWithin() check.
bool WakeFoam::init(std::string& error) {
    if (!shader_.build("wake foam", kVertex, kFragment, error))
        return false;
    noise_.uploadTiledRed(kNoiseTexels, kNoiseTexels, cloudNoise(kNoiseTexels));

    // Zeros to start with, so that a driver that cannot draw into the map leaves the sea as it was.
    glGenTextures(1, &map_);
    glBindTexture(GL_TEXTURE_2D, map_);
    const std::vector<uint8_t> zeros(static_cast<size_t>(kTexels) * kTexels * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTexels, kTexels, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 zeros.data());
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so
    // without this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, map_, 0);
    usable_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The texture holds zeros at this point, so window() reports it as empty until something is
    // drawn.
    blank_ = true;

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(FoamVertex));
    glEnableVertexAttribArray(0);
    // Four floats are read starting at x, so x, z, across and along must stay next to each other
    // in that order in FoamVertex.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FoamVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FoamVertex, shape)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FoamVertex, strength)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FoamVertex, kind)));
    glBindVertexArray(0);
    return true;
}

// At a corner of 1e9 the shader's map coordinates come out hugely negative, which fails its inside
// test and gives zero.
Vec3 WakeFoam::window() const {
    if (blank_)
        return {1e9f, 1e9f, 1.0f / kSize};
    return {origin_.x, origin_.y, 1.0f / kSize};
}

// With a texel of 192 / 256 = 0.75 m this is 56 + 96.75 * 1.414, about 192.8 m.
float WakeFoam::reach() {
    // The map's centre lies this far ahead, its farthest corner half a diagonal beyond, and the
    // snap to whole texels moves it by up to one texel's diagonal.
    const float texel = kSize / static_cast<float>(kTexels);
    return (0.5f * kSize - kBehind) + (0.5f * kSize + texel) * 1.41421356f;
}

// Boxes are not clipped to the map, so true can also mean foam beyond its edge. Without a usable
// framebuffer every box gets true.
bool WakeFoam::foamWithin(Vec2 min, Vec2 max) const {
    if (!usable_)
        return true;
    if (blank_)
        return false;
    // A texel's worth more: the lookups filter between neighbouring texels.
    const float texel = kSize / static_cast<float>(kTexels);
    for (const FoamBox& box : foamBoxes_)
        if (min.x <= box.max.x + texel && max.x >= box.min.x - texel &&
            min.y <= box.max.y + texel && max.y >= box.min.y - texel)
            return true;
    return false;
}

// The two units must differ, or the noise would replace the map. The active unit is not saved
// here.
void WakeFoam::bind(int mapUnit, int noiseUnit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + mapUnit));
    glBindTexture(GL_TEXTURE_2D, map_);
    noise_.bind(noiseUnit);
}

void WakeFoam::render(const std::vector<const Wake*>& wakes, bool shadows, const View& view) {
    quads_ = 0;
    // Most of the map ahead of the camera, its corner on whole texels so that the foam does not
    // crawl as the camera moves.
    Vec2 ahead{view.forward.x, view.forward.z};
    // Normalising keeps the map's distance ahead the same however the camera is tilted. Looking
    // straight up or down leaves no direction, and the map is then centred on the camera.
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec2(0.0f);
    const Vec2 centre = Vec2(view.position.x, view.position.z) + ahead * (0.5f * kSize - kBehind);
    const float texel = kSize / static_cast<float>(kTexels);
    // For a centre at x = 100 the corner would be 4, which is 5.33 texels, and snaps down to 5
    // texels, or 3.75.
    origin_ = glm::floor((centre - 0.5f * kSize) / texel) * texel;

    // A box around each run of a wake's quads, which lie along its trail: the boxes of a long
    // trail follow its course, where one box around the lot would cover the sea beside it.
    vertices_.clear();
    foamBoxes_.clear();
    for (const Wake* wake : wakes) {
        // Starting at this wake's first vertex keeps a box from spanning two wakes. A wake of 120
        // vertices gets boxes of 48, 48 and 24.
        size_t start = vertices_.size();
        appendWakeFoam(*wake, shadows, view.lighting.towardSun, vertices_);
        for (; start < vertices_.size(); start += kBoxVertices) {
            // Starts inside out, so that the first vertex sets both corners.
            FoamBox box{Vec2(std::numeric_limits<float>::max()),
                        Vec2(std::numeric_limits<float>::lowest())};
            const size_t end = std::min(vertices_.size(), start + kBoxVertices);
            for (size_t k = start; k < end; ++k) {
                box.min = glm::min(box.min, Vec2(vertices_[k].x, vertices_[k].z));
                box.max = glm::max(box.max, Vec2(vertices_[k].x, vertices_[k].z));
            }
            foamBoxes_.push_back(box);
        }
    }
    // An empty frame after a drawn one passes this test, so that the old foam is cleared once;
    // later empty frames stop here.
    if (!usable_ || (vertices_.empty() && blank_))
        return;

    GLint previous = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kTexels, kTexels);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Must be set before window() is called below: while it is true, window() gives the far-off
    // corner and the quads would miss the map.
    blank_ = vertices_.empty();
    if (!vertices_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // GL_MAX works per channel and ignores the blend factors, so none are set. A shadow quad's
        // zero foam therefore leaves foam already drawn in place.
        glBlendEquation(GL_MAX);
        shader_.use();
        glUniform3fv(shader_.uniform("uWindow"), 1, &window()[0]);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(vertices_.size() * sizeof(FoamVertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        glBindVertexArray(0);
        // Blending is left off with its usual equation and depth writes on; depth testing and face
        // culling stay disabled.
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        quads_ = static_cast<int>(vertices_.size() / 6);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace sw::gl
