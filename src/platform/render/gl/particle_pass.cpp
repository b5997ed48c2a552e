/*
 * Draws all particles in one call as quads built on the CPU. init compiles the shader, uploads the
 * glow image and records the vertex layout, and must succeed before the first draw. Each draw then
 * turns the particles into triangles in world space, uploads them afresh, adds them to the picture
 * and puts the blend, depth and culling state back for the passes that follow.
 */
#include "platform/render/gl/particle_pass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/sprites.h"

namespace sw::gl {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Only the alpha of the glow image is used. Fog lowers the alpha, not the colour, and the additive
// blend multiplies by alpha: a particle of alpha 0.5 where the glow is 0.5 and 0.8 stays visible
// adds 0.2 of its colour.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uGlow;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    float glow = texture(uGlow, vUv).a;
    // Fog hides glows as it hides everything else: with a black fog colour, white fades to
    // what is left visible.
    float visible = applyFog(vec3(1.0), length(uCamera - vWorld)).r;
    fragColor = vec4(vColor.rgb, vColor.a * glow * visible);
}
)";

}  // namespace

ParticlePass::~ParticlePass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
}

bool ParticlePass::init(std::string& error) {
    if (!shader_.build("particles", kVertex, std::string(kFogGlsl) + kFragment, error))
        return false;
    auto glow = proceduralSprite("spark");
    glow_.uploadRgba(glow->width, glow->height, glow->rgba, true);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers are set, since each pointer remembers the buffer
    // bound at that moment. A vertex is nine floats, 36 bytes, with the texture coordinates at
    // byte 12 and the colour at byte 20.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

void ParticlePass::draw(const std::vector<Particle>& particles, const View& view) {
    if (particles.empty())
        return;
    // The camera's own right and up in the world, from the rows of its view matrix.
    const Vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
    // glm indexes the column first, so the second index, here 1, picks the row.
    const Vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
    // Clearing keeps the memory, so later draws seldom need to allocate.
    vertices_.clear();
    for (const Particle& p : particles) {
        // Half the size to each side of the centre: a particle of size 2 reaches 1 each way and
        // covers a square of 2 by 2.
        const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                 p.position - r + u};
        const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Two triangles that share the diagonal from corner 0 to corner 2, so 100 particles make
        // 600 vertices.
        for (int k : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1],
                                 p.color.r, p.color.g, p.color.b, p.color.a});
    }
    glEnable(GL_DEPTH_TEST);
    // Without this the invisible corners of a near quad would write depth and cut holes in the
    // glows behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(shader_.uniform("uCamera"), 1, glm::value_ptr(view.position));
    // Black whatever the scene's fog colour is: the shader reads the fogged white as the share
    // left visible, and another colour would leave distant glows too bright.
    glUniform3fv(shader_.uniform("uFogColor"), 1, glm::value_ptr(Vec3(0.0f)));
    glUniform1f(shader_.uniform("uFogDensity"), view.lighting.fogDensity);
    glUniform1f(shader_.uniform("uFar"), view.farClip);
    glUniform1i(shader_.uniform("uGlow"), 0);
    glow_.bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Giving the buffer new storage each time lets the driver avoid waiting for an earlier draw
    // that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace sw::gl
