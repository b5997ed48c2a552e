// Internal to the GL renderer: the sky behind everything, a gradient from the horizon colour to the
// zenith colour with the sun's disc and glow (wider and warmer the lower the sun), and clouds
// drifting on a layer overhead, cut from a noise picture by the cloud cover and thinning into the
// haze toward the horizon. Drawn at the far depth, so that only what nothing else covers costs
// anything, and only over the screen above the sea's far edge; a clear sky makes no cloud lookups.
#pragma once

#include <string>

#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture.h"
#include "platform/render/gl/view.h"

namespace sw::gl {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init(std::string& error);
    // `seaReach`: as WaterPass::reach() gives it for the sea just drawn, 0 when none was.
    void draw(const View& view, float seaReach);

private:
    ShaderProgram shader_;
    Texture clouds_;
    GLuint vao_ = 0;
};

}  // namespace sw::gl
