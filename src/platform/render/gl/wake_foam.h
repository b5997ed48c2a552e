// Internal to the GL renderer: the foam map, a small texture lying flat on the sea around the
// camera into which the wakes of the scene are drawn each frame (wake_foam_mesh.h): red the foam
// of trails, bow waves and propeller wash, green the soft shadows under the hulls, blue how far
// the bow waves and trail arms raise the water. The water pass reads it by world position, so the
// foam is part of the sea's surface and rides its waves. Overlapping wakes keep the larger value,
// never a sum, so crossing trails do not glare. The map reaches farther ahead of the camera than
// behind it, where little of the sea is seen.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture.h"
#include "platform/render/gl/view.h"
#include "platform/render/gl/wake_foam_mesh.h"

namespace sw {
class Wake;
}

namespace sw::gl {

class WakeFoam {
public:
    static constexpr int kTexels = 256;      // per side
    static constexpr float kSize = 192.0f;   // metres per side
    static constexpr float kBehind = 40.0f;  // metres of it behind the camera

    WakeFoam() = default;
    ~WakeFoam();
    WakeFoam(const WakeFoam&) = delete;
    WakeFoam& operator=(const WakeFoam&) = delete;

    bool init(std::string& error);
    // Draws the wakes into the map around the view's camera. The caller's framebuffer and
    // viewport are bound again afterwards.
    void render(const std::vector<const Wake*>& wakes, bool shadows, const View& view);
    // The map and the foam's churn pattern, for the water shader (kWakeGlsl).
    void bind(int mapUnit, int noiseUnit) const;
    // The map's corner of least x and z on the water and 1 / its size, as uWakeWindow wants; an
    // empty map lies far off, so that the water shader looks nothing up.
    Vec3 window() const;
    // Of the last render, the quads drawn.
    int quads() const { return quads_; }
    // Metres from the camera beyond which the map holds nothing, wherever the camera looks.
    static float reach();
    // Whether the water shader can find anything of the last render in the box from `min` to `max`
    // (world x and z): false where no wake was drawn near it.
    bool foamWithin(Vec2 min, Vec2 max) const;

private:
    ShaderProgram shader_;
    Texture noise_;
    GLuint framebuffer_ = 0, map_ = 0, vao_ = 0, vbo_ = 0;
    bool usable_ = false;  // the driver could make the framebuffer
    bool blank_ = false;   // cleared, with nothing drawn since
    std::vector<FoamVertex> vertices_;
    Vec2 origin_{0.0f};
    // Around the quads of the last render, a few quads of one wake a box.
    struct FoamBox {
        Vec2 min, max;
    };
    static constexpr size_t kBoxVertices = 6 * 8;
    std::vector<FoamBox> foamBoxes_;
    int quads_ = 0;
};

// GLSL for the water shader: wakeAt(world xz) gives the map there (faded out toward its edges);
// wakeChurn(world xz) is the churn pattern there, which breaks the foam up so that an old trail
// falls apart into patches; wakeWater(map, churn) is how much of the wake's pale, bubbly water
// shows and wakeFoam(map, churn) how much white foam.
inline constexpr const char* kWakeGlsl = R"(
uniform sampler2D uWakeMap;
uniform sampler2D uWakeNoise;
uniform vec3 uWakeWindow;
vec4 wakeAt(vec2 world) {
    vec2 uv = (world - uWakeWindow.xy) * uWakeWindow.z;
    vec2 edge = min(uv, 1.0 - uv);
    float inside = min(edge.x, edge.y);
    // Most of the sea lies outside the map, or the map is empty: no lookup there.
    if (inside <= 0.0)
        return vec4(0.0);
    return textureLod(uWakeMap, uv, 0.0) * smoothstep(0.0, 0.06, inside);
}
float wakeChurn(vec2 world) {
    return texture(uWakeNoise, world * 0.13).r;
}
float wakeWater(vec4 wake, float churn) {
    return 0.55 * smoothstep(0.0, 0.5, wake.r * (0.5 + churn));
}
float wakeFoam(vec4 wake, float churn) {
    return smoothstep(0.45, 0.8, wake.r * (0.3 + churn));
}
)";

}  // namespace sw::gl
