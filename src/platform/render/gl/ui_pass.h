// Internal to the GL renderer: the UI drawn over the scene, every drawn graphic of every canvas in
// the UI layer's own drawing order (the order its hit testing walks backwards). Images draw their
// sprite (drawn procedurally, or a project image) times their colour, nine-sliced where the sprite
// has a border (a one-colour middle without reading the texture, as are plain rectangles, since
// the read is most of a software rasteriser's cost there), and a picture stretched at its size or
// larger only where it has pixels; an image that names a material also takes the material's colour
// and fills from the left as far as its "_Progress" says. Texts draw through the signed-distance
// glyph atlas. A button, slider or wheel darkens the graphics on its own object while pressed and
// fades them while not interactable. Rotated and scaled elements (the steering wheel) draw as their
// corners say. Over everything, the control the keys' focus is on gets a ring: bright, between dark
// edges, with a soft glow outside, so that it reads on light and dark screens alike.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl/font.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/sprite_coverage.h"
#include "platform/render/gl/texture.h"

namespace sw {
class Assets;
class Engine;
class Image;
class Text;
class UiService;
}  // namespace sw

namespace sw::gl {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init(const Assets& assets, std::string& error);
    // Returns the number of quads drawn.
    int draw(Engine& engine, int width, int height);

private:
    struct Vertex {
        float x, y;        // screen pixels from the bottom-left
        float u, v;        // texture, v = 0 at the top
        float r, g, b, a;  // colour
        float mode;        // 0 picture, 1 glyph distance field
        float sharpness;   // glyphs: screen pixels per atlas texel
    };
    struct Sprite {
        Texture texture;
        int border = 0;
        // Where the picture has pixels; empty when that is everywhere.
        std::vector<TextureArea> covered;
        // A nine-sliced picture's middle colour, when it is one colour as far as filtering reaches.
        std::optional<Vec4> middle;
    };
    struct FontEntry {
        Font font;
        Texture atlas;
        bool loaded = false;
    };

    const Sprite* sprite(const std::string& name);
    FontEntry* font(const std::string& name);
    void drawImage(Engine& engine, const Image& image, Vec4 tint);
    void drawText(const Text& text, Vec4 tint);
    void drawFocus(const UiService& ui);
    // A picture stretched over `corners` with its edges `border` pixels wide kept at their size;
    // `texBorder` is that edge as a share of the texture, `fill` how far from the left it goes.
    // A picture whose middle is one colour (`middle`) draws its middle without the texture.
    void nineSlice(const Vec3 corners[4], float border, float texBorder, Vec4 color, float fill,
                   const Sprite* sprite = nullptr);
    // Cell (i, j) of a nine-slice: across us[i] … us[i + 1], up vs[j] … vs[j + 1], cut at `fill`.
    void cell(const Vec3 corners[4], int i, int j, const float us[4], const float vs[4],
              const float ss[4], const float ts[4], float fill, Vec4 color);
    // A part of an element's rectangle: corners bottom-left, top-left, top-right, bottom-right;
    // (u0, v0) … (u1, v1) the part in 0 … 1 across the rectangle (v up), (s0, t0) … (s1, t1) its
    // texture coordinates (t down).
    void part(const Vec3 corners[4], Vec2 from, Vec2 to, Vec2 texFrom, Vec2 texTo, Vec4 color,
              float mode = 0.0f, float sharpness = 0.0f);
    void use(const Texture* texture);
    void flush();
    void warnOnce(const std::string& line);

    // The programs: pictures times their colour, glyphs, and plain colour (no texture read).
    enum { kPictures, kGlyphs, kPlain, kPrograms };

    const Assets* assets_ = nullptr;
    ShaderProgram shaders_[kPrograms];
    GLuint vao_ = 0, vbo_ = 0;
    Texture white_;
    Texture focusRing_;
    std::vector<Vertex> batch_;
    const Texture* batchTexture_ = nullptr;
    int batchKind_ = kPictures;
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;  // null: unknown name
    std::map<std::string, std::unique_ptr<FontEntry>> fonts_;
    std::set<std::string> warned_;
    int quads_ = 0;
};

// Where a font of that name is: the project's assets ("fonts/<name>.ttf"), else the system's
// DejaVu fonts. Empty when neither has it.
std::filesystem::path findFont(const Assets& assets, const std::string& name);

}  // namespace sw::gl
