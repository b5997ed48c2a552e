// Internal to the GL renderer: a mesh on the GPU (vertex array, vertex and index buffers) with
// positions at attribute 0 and normals at attribute 1. A mesh asset also brings its colours at
// attribute 2 and its emission at 3; a primitive shape leaves those to the values the drawing
// pass sets for all of its vertices.
#pragma once

#include "platform/render/gl/asset_mesh.h"
#include "platform/render/gl/gles.h"
#include "platform/render/gl/primitive_mesh.h"

namespace sw::gl {

class MeshBuffer {
public:
    MeshBuffer() = default;
    ~MeshBuffer();
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;

    void upload(const MeshData& mesh);
    void upload(const AssetMeshData& mesh);
    // Leaves its vertex array bound: a change of vertex arrays costs the driver a revalidation,
    // so a run of draws unbinds once, after the last.
    void draw() const;
    int triangleCount() const { return indexCount_ / 3; }

private:
    // Binds the vertex array and fills both buffers.
    void fill(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes);

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_SHORT;
};

}  // namespace sw::gl
