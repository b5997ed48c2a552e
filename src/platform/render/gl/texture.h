// Internal to the GL renderer: an owned 2D texture. Pixel rows are uploaded from the top down, so
// texture coordinate v = 0 is the picture's top edge.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/gles.h"

namespace sw::gl {

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // 8-bit RGBA with mipmaps (sprites), or one 8-bit channel (the glyph atlas, no mipmaps).
    void uploadRgba(int width, int height, const std::vector<uint8_t>& rgba, bool mipmaps);
    void uploadRed(int width, int height, const std::vector<uint8_t>& red);
    // One 8-bit channel with mipmaps, repeating at the edges (the clouds' noise).
    void uploadTiledRed(int width, int height, const std::vector<uint8_t>& red);
    // Four floats per texel, stored at half precision, repeating at the edges (the sea's fields).
    void uploadFloat4(int width, int height, const std::vector<float>& rgba);
    // Two floats per texel, the same way (half the texels' size for a field of two values).
    void uploadFloat2(int width, int height, const std::vector<float>& rg);

    void bind(int unit) const;
    bool valid() const { return id_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void create();
    void setSampling(int width, int height, GLint minFilter, GLint wrap);
    // Float texels stored at half precision; a texture keeps its size and format once made.
    void uploadHalfFloats(int width, int height, const float* texels, GLint internalFormat,
                          GLenum format);

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace sw::gl
