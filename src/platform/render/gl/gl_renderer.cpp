/*
 * Renders a frame of the scene and its UI through a chain of GL passes that share one set of
 * settings and statistics. GlRenderer itself only forwards to Impl, whose draw gathers the frame's
 * sea, particles and wakes once, then runs the mesh, water, sky and particle passes for one camera
 * after another. The scene goes either straight into the caller's framebuffer or into a smaller
 * target stretched onto it before the UI is drawn. The remaining functions read the framebuffer
 * back and save pixels as a PNG file.
 */
#include "platform/render/gl/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ocean/ocean_simulation.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gles.h"
#include "platform/render/gl/mesh_pass.h"
#include "platform/render/gl/particle_pass.h"
#include "platform/render/gl/scene_target.h"
#include "platform/render/gl/sky_pass.h"
#include "platform/render/gl/ui_pass.h"
#include "platform/render/gl/view.h"
#include "platform/render/gl/wake_spray.h"
#include "platform/render/gl/water_pass.h"
#include "platform/render/wake.h"

namespace sw {

struct GlRenderer::Impl {
    Assets assets;
    gl::MeshPass meshes;
    gl::SkyPass sky;
    gl::WaterPass water;
    gl::UiPass ui;
    gl::ParticlePass particles;
    gl::SceneTarget sceneTarget;
    float renderScale = 1.0f;
    bool shadows = true;
    OceanSource oceanSource;
    EffectSource effectSource;
    SceneLighting lighting;
    DrawStats stats;
    bool timingPasses = false;
    std::chrono::steady_clock::time_point passBegan;

    // Closes the pass that began at the last call (or at the frame's start) once the GPU is done.
    void passDone(const char* name) {
        if (!timingPasses)
            return;
        // GL calls return before the GPU has carried them out, so without this wait the clock
        // would measure only the queuing of the work.
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - passBegan).count();
        passBegan = now;
        // Names are compared by content, so repeated passes share an entry: two cameras whose
        // meshes take 2 ms and 3 ms leave one "meshes" entry of 5 ms.
        auto same = [name](const PassTime& p) { return std::strcmp(p.name, name) == 0; };
        if (auto it = std::find_if(stats.passes.begin(), stats.passes.end(), same);
            it != stats.passes.end())
            it->seconds += seconds;
        else
            stats.passes.push_back({name, seconds});
    }

    bool init(std::string& error) {
        // The chain stops at the first pass that fails, so its error is not overwritten by a later
        // one. The UI pass reads assets, which must therefore be set before init is called.
        return meshes.init(error) && sky.init(error) && water.init(error) &&
               particles.init(error) && ui.init(assets, error);
    }

    gl::View viewFor(const Camera& camera, Engine& engine, const Environment* environment) const {
        gl::View v;
        v.view = camera.viewMatrix();
        v.projection = camera.projectionMatrix();
        // The view matrix stands on the right because it is applied to a point first, the
        // projection after it.
        v.viewProjection = v.projection * v.view;
        v.position = camera.transform().position();
        v.forward = camera.transform().forward();
        v.nearClip = camera.nearClipPlane();
        v.farClip = camera.farClipPlane();
        const SceneLook look = sceneLook(environment, lighting, Vec3(camera.backgroundColor()));
        v.zenith = look.sky.zenith;
        v.horizon = look.sky.horizon;
        v.cloudCover = look.sky.cloudCover;
        v.cloudColor = look.sky.cloudColor;
        v.lighting = look.lighting;
        v.seaLight = look.seaLight;
        v.sunGlow = look.sunGlow;
        v.time = static_cast<float>(engine.time().time());
        return v;
    }

    void draw(Engine& engine, int width, int height) {
        // The counters below are added up camera by camera, so they must start each frame from
        // zero; this also empties the pass list.
        stats = {};
        if (timingPasses) {
            // Work still queued from before the frame is finished first, or it would be charged to
            // the "upload" pass.
            glFinish();
            passBegan = std::chrono::steady_clock::now();
        }
        // The 3D scene at its own resolution when it is scaled down; the UI always at the screen's.
        const int sceneWidth = std::max(1, static_cast<int>(std::lround(width * renderScale)));
        // A tiny picture must not round down to nothing: 1 pixel at scale 0.25 rounds to 0 and is
        // raised to 1, while 1080 at 0.5 gives 540.
        const int sceneHeight = std::max(1, static_cast<int>(std::lround(height * renderScale)));
        GLuint screen = 0;
        bool scaled = false;
        if (renderScale < 1.0f) {
            // The caller may be drawing into an offscreen framebuffer rather than number 0, so the
            // bound one is remembered, both for the final stretch and for falling back to full
            // size when the smaller target cannot be used.
            GLint bound = 0;
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
            screen = static_cast<GLuint>(bound);
            scaled = sceneTarget.begin(sceneWidth, sceneHeight);
            if (!scaled)
                glBindFramebuffer(GL_FRAMEBUFFER, screen);
        }
        if (!scaled)
            glViewport(0, 0, width, height);
        stats.sceneWidth = scaled ? sceneWidth : width;
        stats.sceneHeight = scaled ? sceneHeight : height;
        glFrontFace(GL_CW);  // the engine's axes are left-handed
        glCullFace(GL_BACK);
        // glClear obeys the depth and colour masks, so a mask left off by earlier drawing would
        // make the clears below do nothing.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

        // Active, enabled cameras in ascending depth; equal depths keep the scene order.
        std::vector<Camera*> cameras = engine.scene().findAll<Camera>();
        std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
        std::stable_sort(cameras.begin(), cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });

        meshes.dropUnused();
        // Null both when no source is set and when the source finds no sea; every water step below
        // checks for it.
        const OceanSimulation* ocean = oceanSource ? oceanSource(engine) : nullptr;
        if (ocean)
            water.update(*ocean);
        passDone("upload");
        std::vector<gl::Particle> glows;
        if (effectSource)
            for (const EffectInstance& e : effectSource(engine)) {
                // The kind is converted by number, so EffectInstance::Kind and gl::EffectKind have
                // to list their kinds in the same order.
                gl::EffectDescription d{static_cast<gl::EffectKind>(e.kind), e.origin, e.scale,
                                        e.tint, e.seed};
                std::vector<gl::Particle> some = gl::effectParticles(d, e.age);
                glows.insert(glows.end(), some.begin(), some.end());
            }
        // The wakes' spray joins the effects in the same list, which is built once per frame,
        // drawn again for each camera and counted once in the stats.
        const std::vector<const Wake*> wakes = sceneWakes(engine);
        for (const Wake* wake : wakes)
            gl::appendWakeSpray(*wake, glows);
        stats.particles = static_cast<int>(glows.size());

        const Environment* environment = Environment::current(engine);
        // The wakes' foam map, around the first camera that sees the sea, before anything is
        // drawn into the frame: a software rasteriser pays dearly for a change of target midway.
        for (const Camera* c : cameras)
            if (ocean && (c->cullingMask() & (1 << 4)) != 0) {
                // This runs for one camera only, because the loop breaks after it. It uses the
                // same mask test as the water drawing below, so a camera that skips the sea is not
                // chosen.
                water.drawWakes(wakes, shadows && renderScale >= 1.0f,
                                viewFor(*c, engine, environment));
                stats.wakeQuads = water.wakeQuads();
                break;
            }
        passDone("wakes");
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Colour is cleared only here; clearing it inside the loop would wipe the pictures of the
        // earlier cameras.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (size_t i = 0; i < cameras.size(); ++i) {
            const Camera& camera = *cameras[i];
            gl::View view = viewFor(camera, engine, environment);
            // Later cameras draw over the earlier ones' pictures, sharing nothing but the screen.
            glClear(GL_DEPTH_BUFFER_BIT);
            // For the first camera this time includes the full clear before the loop, since the
            // clock last restarted after "wakes".
            passDone("clear");
            // Collecting comes first: it takes this camera's view, and the drawn count and both
            // mesh draws follow from it.
            stats.meshesCulled += meshes.collect(engine, camera, view);
            stats.meshesDrawn += meshes.drawnCount();
            meshes.drawOpaque(view);
            passDone("meshes");
            // Stays 0 for a camera without a sea, and the sky pass is then told so.
            float seaReach = 0.0f;
            if (ocean && (camera.cullingMask() & (1 << 4)) != 0) {
                water.draw(view);
                stats.waterDrawn = true;
                stats.waterSectors += water.sectorsDrawn();
                stats.waterTriangles += water.trianglesDrawn();
                stats.waterWakeTriangles += water.wakeTrianglesDrawn();
                seaReach = water.reach();
            }
            passDone("water");
            // The sky fills only what the solid things and the sea left uncovered.
            sky.draw(view, seaReach);
            passDone("sky");
            // Transparent surfaces blend with what is already in the frame, so the opaque meshes,
            // the sea and the sky must be there before them.
            meshes.drawTransparent(view);
            stats.meshTriangles += meshes.trianglesDrawn();
            passDone("transparent");
            particles.draw(glows, view);
            passDone("particles");
            ++stats.cameras;
        }
        stats.meshAssets = meshes.assetsUploaded();
        if (scaled)
            sceneTarget.end(screen, width, height);
        // Noted even when nothing was stretched, so the list of passes has the same entries at any
        // scale.
        passDone("stretch");
        stats.uiQuads = ui.draw(engine, width, height);
        passDone("ui");
    }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete the type that the header
// only declares.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(const Assets& assets, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->assets = assets;
    // On failure impl goes out of scope and takes the passes already built with it, so the context
    // must still be current.
    if (!impl->init(error))
        return nullptr;
    // The constructor is private, which keeps std::make_unique from calling it.
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::setOceanSource(OceanSource source) {
    impl_->oceanSource = std::move(source);
}

void GlRenderer::setEffectSource(EffectSource source) {
    impl_->effectSource = std::move(source);
}

// Takes effect at the next draw. 0.1 becomes 0.25 and 2 becomes 1; NaN and infinities become 1,
// since clamping would let a NaN through.
void GlRenderer::setRenderScale(float scale) {
    impl_->renderScale =
        std::isfinite(scale) ? std::clamp(scale, kSmallestRenderScale, 1.0f) : 1.0f;
}

float GlRenderer::renderScale() const {
    return impl_->renderScale;
}

void GlRenderer::setPassTiming(bool on) {
    impl_->timingPasses = on;
}

void GlRenderer::setShadows(bool on) {
    impl_->shadows = on;
}

bool GlRenderer::shadows() const {
    return impl_->shadows;
}

void GlRenderer::setLighting(const SceneLighting& lighting) {
    impl_->lighting = lighting;
}

void GlRenderer::draw(Engine& engine, int width, int height) {
    // Returning before Impl::draw leaves the stats of the last frame that was really drawn.
    if (width <= 0 || height <= 0)
        return;
    impl_->draw(engine, width, height);
}

const DrawStats& GlRenderer::stats() const {
    return impl_->stats;
}

std::string GlRenderer::driver() {
    // glGetString gives null when no context is current, and building a std::string from null is
    // undefined.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "no GL version") + ", " +
           (renderer ? renderer : "no GL renderer");
}

void GlRenderer::finish() const {
    glFinish();
}

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Rows are packed without padding, matching the buffer of width × height × 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads from the bottom up; pictures go top down.
    const size_t row = static_cast<size_t>(width) * 4;
    // Rows are swapped in pairs up to the middle: with 5 rows, 0 trades with 4 and 1 with 3, while
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<ptrdiff_t>(y * row),
                         pixels.begin() + static_cast<ptrdiff_t>((y + 1) * row),
                         pixels.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
    // The window's alpha is meaningless; pictures are opaque.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba, std::string& error) {
    // The size must match exactly, since the PNG writer trusts the dimensions and would read past
    // a shorter buffer: 2 × 3 pixels need 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        error = "no picture to write to " + path.string();
        return false;
    }
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the write below fails and
    // reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace sw
