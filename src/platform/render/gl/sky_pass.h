// Internal to the GL renderer: the sky behind everything, a gradient from the horizon colour to the
// zenith colour with the sun's disc and glow, drawn as one screen-filling triangle at the far
// depth.
#pragma once

#include <string>

#include "platform/render/gl/shader.h"
#include "platform/render/gl/view.h"

namespace sw::gl {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool init(std::string& error);
    void draw(const View& view);

private:
    ShaderProgram shader_;
    GLuint vao_ = 0;
};

}  // namespace sw::gl
