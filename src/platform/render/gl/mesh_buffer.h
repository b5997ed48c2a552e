// Internal to the GL renderer: a mesh on the GPU (vertex array, vertex and index buffers) with
// positions at attribute 0 and normals at attribute 1.
#pragma once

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
    void draw() const;
    int triangleCount() const { return indexCount_ / 3; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace sw::gl
