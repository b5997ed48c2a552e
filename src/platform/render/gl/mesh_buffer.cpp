/*
 * Keeps one indexed triangle mesh in GL buffers and draws it. Each upload fills the buffers
 * through fill, which leaves the vertex array bound so that the attribute layout can be recorded
 * in it, then notes the index count and type that draw relies on. Uploading again reuses the same
 * GL objects.
 */
#include "platform/render/gl/mesh_buffer.h"

#include <cstddef>

namespace sw::gl {

namespace {

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call; the offset is in bytes,
// passed as a pointer as GL demands.
void attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

// Needs the context current if anything was uploaded.
MeshBuffer::~MeshBuffer() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0)
        glDeleteBuffers(1, &ibo_);
}

void MeshBuffer::fill(const void* vertices, size_t vertexBytes, const void* indices,
                      size_t indexBytes) {
    // The three objects are made together, so one test covers them all.
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, which must therefore be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices,
                 GL_STATIC_DRAW);
}

void MeshBuffer::upload(const MeshData& mesh) {
    fill(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex), mesh.indices.data(),
         mesh.indices.size() * sizeof(uint16_t));
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    attribute(0, 3, stride, offsetof(MeshVertex, position));
    attribute(1, 3, stride, offsetof(MeshVertex, normal));
    // An asset uploaded here earlier would have left these two enabled, pointing into data since
    // replaced.
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    indexType_ = GL_UNSIGNED_SHORT;
}

void MeshBuffer::upload(const AssetMeshData& mesh) {
    fill(mesh.vertices.data(), mesh.vertices.size() * sizeof(AssetVertex), mesh.indices.data(),
         mesh.indices.size() * sizeof(uint32_t));
    constexpr auto stride = static_cast<GLsizei>(sizeof(AssetVertex));
    attribute(0, 3, stride, offsetof(AssetVertex, position));
    attribute(1, 3, stride, offsetof(AssetVertex, normal));
    attribute(2, 4, stride, offsetof(AssetVertex, color));
    attribute(3, 3, stride, offsetof(AssetVertex, emission));
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    indexType_ = GL_UNSIGNED_INT;
}

void MeshBuffer::draw() const {
    if (indexCount_ == 0)
        return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr);
}

}  // namespace sw::gl
