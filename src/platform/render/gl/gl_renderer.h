// The OpenGL ES 3.0 renderer: draws the live scene as its cameras see it (sky, primitive shapes and
// mesh assets, the sea from the ocean simulation, transparent materials and effects), then
// every UI canvas over it. It needs a current GL ES 3.0 context, made by whoever owns the window
// (the desktop program) or an offscreen surface (tests); this header names no GL type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/environment.h"

namespace sw {

class Assets;
class Engine;
class OceanSimulation;

// A particle effect playing in the scene: fire on a burning ship, fireworks, the blast of a
// crash, the sparkle of a pick-up, the splash of a hull on rocks. Its look is a function of its
// age alone.
struct EffectInstance {
    enum class Kind { Fire, Firework, Blast, Sparkle, Splash };
    Kind kind = Kind::Fire;
    Vec3 origin{0.0f};
    float scale = 1.0f;  // world size
    Vec4 tint{1.0f};
    float age = 0.0f;   // seconds since it started
    uint32_t seed = 0;  // scatters the particles differently per effect
};

// One pass of the last frame's drawing and the seconds it took to finish.
struct PassTime {
    const char* name = "";
    double seconds = 0.0;
};

// What the last frame cost, for the benchmark mode.
struct DrawStats {
    int cameras = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    // Mesh assets held on the GPU after the frame: each uploaded once, however many draw it.
    int meshAssets = 0;
    // The triangles the meshes were drawn with, small ones with their coarser copies.
    int meshTriangles = 0;
    int uiQuads = 0;
    int particles = 0;
    bool waterDrawn = false;
    // Of the sea's sectors, those drawn whole (the rest only near the camera).
    int waterSectors = 0;
    // The sea's triangles, of every camera.
    int waterTriangles = 0;
    // Of those, the ones drawn with the wakes' foam map (where a wake may be).
    int waterWakeTriangles = 0;
    // The quads of wake foam and hull shadows drawn into the sea's foam map.
    int wakeQuads = 0;
    // The pixels the 3D scene was drawn at: the screen's unless the render scale is below 1.
    int sceneWidth = 0;
    int sceneHeight = 0;
    // The drawing pass by pass, in the order drawn (the cameras' passes added up); empty unless
    // setPassTiming is on.
    std::vector<PassTime> passes;
};

class GlRenderer {
public:
    // Builds the shaders and meshes in the current context. Null, with `error` saying why, when a
    // shader does not build. Fonts and sprite pictures are looked up in `assets` ("fonts/",
    // "sprites/"), then among the system's fonts.
    static std::unique_ptr<GlRenderer> create(const Assets& assets, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Where the sea of the live scene comes from (the scene's ocean component); null: no sea.
    using OceanSource = std::function<const OceanSimulation*(Engine&)>;
    void setOceanSource(OceanSource source);
    // The effects playing in the live scene; none when unset. `sceneEffects` gives those of the
    // scene's effect components.
    using EffectSource = std::function<std::vector<EffectInstance>(Engine&)>;
    void setEffectSource(EffectSource source);
    // The light of scenes without an Environment (sunny by default); one with an Environment
    // takes that instead.
    void setLighting(const SceneLighting& lighting);
    // The 3D scene's resolution as a share of the screen's, kSmallestRenderScale … 1 (values
    // outside are clamped); below 1 the scene is drawn smaller and stretched, the UI still sharp.
    static constexpr float kSmallestRenderScale = 0.25f;
    void setRenderScale(float scale);
    float renderScale() const;
    // The soft shadows of the hulls (the scene's Wake components) on the water: on by default,
    // and drawn only while the render scale is 1, since a machine that needs a smaller scale has
    // no time to spare for them.
    void setShadows(bool on);
    bool shadows() const;

    // A measuring aid: waits for the GPU after every pass of a frame and notes the time it took in
    // the stats. Off by default, since the waits keep the passes from overlapping.
    void setPassTiming(bool on);

    // Draws one frame into the current framebuffer of `width` × `height` pixels.
    void draw(Engine& engine, int width, int height);
    const DrawStats& stats() const;
    // The current context's GL version and renderer, for messages.
    static std::string driver();
    // Waits until the GPU has done everything asked of it (for timing the drawing).
    void finish() const;

    // The current framebuffer's pixels as RGBA rows from the top down.
    std::vector<uint8_t> readPixels(int width, int height) const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Every effect component of `engine`'s scene that is playing now, where its object is, at its age.
std::vector<EffectInstance> sceneEffects(Engine& engine);

// Writes RGBA rows (top down) as a PNG file, creating its folder; false with `error` on failure.
bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace sw
