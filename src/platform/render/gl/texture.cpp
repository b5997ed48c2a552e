/*
 * Owns one GL texture name and fills it from memory. Each upload goes through create(), which
 * makes the name on first use and binds it, then sets the row alignment, sends the texels and ends
 * in setSampling(), which acts on that same binding and records the size. A later upload reuses
 * the name, so holders of the object see the new picture. All calls need the GL context current.
 */
#include "platform/render/gl/texture.h"

namespace sw::gl {

Texture::~Texture() {
    if (id_ != 0)
        glDeleteTextures(1, &id_);
}

void Texture::create() {
    if (id_ == 0)
        glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
}

// Linear magnification always; the minification and the wrap as the texture's use asks.
void Texture::setSampling(int width, int height, GLint minFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    width_ = width;
    height_ = height;
}

void Texture::uploadRgba(int width, int height, const std::vector<uint8_t>& rgba, bool mipmaps) {
    create();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    setSampling(width, height, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_CLAMP_TO_EDGE);
}

void Texture::uploadRed(int width, int height, const std::vector<uint8_t>& red) {
    create();
    // Rows are packed without padding. With GL's default alignment of 4, a one-byte row 5 texels
    // wide would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
    setSampling(width, height, GL_LINEAR, GL_CLAMP_TO_EDGE);
}

void Texture::uploadTiledRed(int width, int height, const std::vector<uint8_t>& red) {
    create();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, red.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mipmap level a lookup: the far clouds blur as they should, at the price of one level.
    setSampling(width, height, GL_LINEAR_MIPMAP_NEAREST, GL_REPEAT);
}

void Texture::uploadFloat4(int width, int height, const std::vector<float>& rgba) {
    uploadHalfFloats(width, height, rgba.data(), GL_RGBA16F, GL_RGBA);
}

void Texture::uploadFloat2(int width, int height, const std::vector<float>& rg) {
    uploadHalfFloats(width, height, rg.data(), GL_RG16F, GL_RG);
}

void Texture::uploadHalfFloats(int width, int height, const float* texels, GLint internalFormat,
                               GLenum format) {
    create();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The recorded size is still that of the previous upload, because setSampling() runs last. A
    // repeat at the same size refills the existing storage; the first upload finds 0 by 0 and
    // allocates.
    if (width == width_ && height == height_)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_FLOAT, texels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_FLOAT, texels);
    setSampling(width, height, GL_LINEAR, GL_REPEAT);
}

// Leaves this unit active, so a later create() binds there too.
void Texture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace sw::gl
