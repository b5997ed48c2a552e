// Internal to the GL renderer: particles drawn as glowing billboards that face the camera, added
// to what is behind them (so they need no sorting), hidden by what is in front, and fading into
// the fog.
#pragma once

#include <string>
#include <vector>

#include "platform/render/gl/effects.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/texture.h"
#include "platform/render/gl/view.h"

namespace sw::gl {

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool init(std::string& error);
    void draw(const std::vector<Particle>& particles, const View& view);

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    ShaderProgram shader_;
    Texture glow_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace sw::gl
