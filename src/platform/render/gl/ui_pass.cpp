/*
 * Draws the UI's images, texts and focus ring as textured quads in one pass over the scene. draw()
 * walks the graphics in draw order; drawImage(), drawText() and drawFocus() choose a texture with
 * use() and hand rectangles to part(), which appends six vertices a quad to a shared batch. The
 * batch is sent by flush() whenever the texture or the shading program changes, and once at the
 * end, so the draw order survives the batching. Sprites and fonts are loaded on first use and
 * cached by name. init() has to succeed before draw().
 */
#include "platform/render/gl/ui_pass.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/render/gl/sprites.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_service.h"

namespace sw::gl {

namespace {

// Positions arrive in pixels with the origin at the lower left: on a screen 1920 wide, x = 960
// becomes 0 and x = 1920 becomes 1.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GLYPHS and PLAIN come from the lines init() puts in front. For glyphs, a stored value of 128 is
// the outline and larger values lie inside; vMode.y turns atlas texels into screen pixels, so the
// edge fades over one pixel at any text size. On the outline itself d is 0 and the alpha is
// halved.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vMode;
uniform sampler2D uTexture;
uniform float uDistanceScale;
out vec4 fragColor;
void main() {
#if PLAIN
    fragColor = vColor;
#else
    vec4 t = texture(uTexture, vUv);
#if GLYPHS
    // Distance from the glyph's edge in atlas texels, then in screen pixels.
    float d = (t.r * 255.0 - 128.0) / uDistanceScale * vMode.y;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(d + 0.5, 0.0, 1.0));
#else
    fragColor = vColor * t;
#endif
#endif
}
)";

// How the press and the interactable flag show on a control's own graphics.
Vec4 tintFor(const Graphic& g) {
    // Only a Selectable on the graphic's own object counts, so a label on a child object keeps its
    // colour when its button is pressed.
    const auto* s = g.object().getComponent<Selectable>();
    if (!s)
        return Vec4(1.0f);
    switch (s->state()) {
        case Selectable::State::Pressed:
            return {0.78f, 0.78f, 0.78f, 1.0f};
        case Selectable::State::Disabled:
            return {0.78f, 0.78f, 0.78f, 0.5f};
        default:
            return Vec4(1.0f);
    }
}

// The folder is fixed at build time; without it the path is empty, which findFont() takes as
// having no system fonts.
std::filesystem::path systemFontFolder() {
#ifdef SEAWARD_SYSTEM_FONT_DIR
    return SEAWARD_SYSTEM_FONT_DIR;
#else
    return {};
#endif
}

// The focus ring's picture: a square of kRingSize texels, nine-sliced with edges of kRingBorder;
// a control's rectangle lies kRingReach texels inside its outer edge.
constexpr int kRingSize = 66;
// Two borders take 64 of the 66 texels and leave a strip of 2 to stretch.
constexpr int kRingBorder = 32;
constexpr int kRingReach = 24;
// Straight-alpha RGBA rows from the top: a bright rounded band between two dark lines, a gap
// before the control, and a glow fading outward.
std::vector<uint8_t> focusRingPicture() {
    // Distances in texels outward from the ring's inner edge, which lies 4 texels (two canvas
    // units) outside the control so that the control's own edge stays clear.
    constexpr float kInner = static_cast<float>(kRingReach) - 4.0f;  // from the picture's edge
    // The inset of 20 and the radius of 12 add up to kRingBorder, 32, so the curves stay within
    // the corner slices and only straight runs are stretched. Change one of these and the others
    // have to follow.
    constexpr float kRadius = 12.0f;
    // Bounds of the bands in t, the distance from the inner edge: dark 0 to 2, bright 2 to 8, dark
    // 8 to 10, then glow. The glow ends at kInner because the middle of each picture edge lies at
    // t = 20.
    constexpr float kDarkIn = 2.0f, kBright = 8.0f, kDarkOut = 10.0f, kGlow = kInner;
    const Vec3 bright{1.0f, 0.84f, 0.26f};
    const Vec3 dark{0.02f, 0.05f, 0.1f};
    const float half = static_cast<float>(kRingSize) * 0.5f;
    const float box = half - kInner - kRadius;  // the rounded box's straight half-length
    std::vector<uint8_t> rgba(static_cast<size_t>(kRingSize) * kRingSize * 4, 0);
    for (int y = 0; y < kRingSize; ++y)
        for (int x = 0; x < kRingSize; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half};
            Vec2 q = glm::abs(p) - Vec2(box);
            // Signed distance to a rounded square, negative inside. For the texel centre p =
            // (32.5, 0.5), box is 1 and q = (31.5, -0.5), so t = 31.5 - 12 = 19.5.
            float t =
                glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kRadius;
            // How much of this texel lies within [a, b), for edges a texel soft.
            auto within = [t](float a, float b) {
                // Neighbouring bands share an edge evenly: at t = 2 both the dark and the bright
                // band give 0.5, so no seam shows between them.
                return std::clamp(t - a + 0.5f, 0.0f, 1.0f) * std::clamp(b - t + 0.5f, 0.0f, 1.0f);
            };
            // Half strength at the dark line, falling to nothing at kGlow. Beyond that, in the
            // picture's corners, the square would rise again; the within() factor applied below
            // cuts it off.
            float glow = t > kDarkOut
                             ? 0.5f * std::pow(1.0f - (t - kDarkOut) / (kGlow - kDarkOut), 2.0f)
                             : 0.0f;
            float a = std::max(within(kDarkIn, kBright), glow * within(kDarkOut, kGlow));
            float d = 0.85f * (within(0.0f, kDarkIn) + within(kBright, kDarkOut));
            Vec3 c = bright;
            // The bright layer composited over the dark one. The colour is divided by the alpha
            // afterwards because the rows hold straight alpha.
            float alpha = a + d * (1.0f - a);
            // Empty texels keep the bright colour instead of black, so linear filtering does not
            // darken the glow's rim.
            if (alpha > 0.0f)
                c = (bright * a + dark * d * (1.0f - a)) / alpha;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * kRingSize + x) * 4];
            out[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
            out[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
            out[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
            out[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    return rgba;
}

// Where a picture has pixels, or nothing when that is everywhere (one quad draws it then).
std::vector<TextureArea> partsCovered(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<TextureArea> areas = coveredAreas(width, height, rgba);
    if (areas.size() == 1 && areas[0].from == Vec2(0.0f) && areas[0].to == Vec2(1.0f))
        areas.clear();
    return areas;
}

}  // namespace

std::filesystem::path findFont(const Assets& assets, const std::string& name) {
    // Checked first because the name becomes part of a path, also in the system folder, where
    // Assets::find plays no part.
    if (!Assets::validName(name))
        return {};
    if (auto p = assets.find("fonts/" + name + ".ttf"))
        return *p;
    std::filesystem::path system = systemFontFolder();
    // With an error code a folder that cannot be read counts as no font instead of throwing.
    std::error_code ec;
    if (!system.empty() && std::filesystem::is_regular_file(system / (name + ".ttf"), ec))
        return system / (name + ".ttf");
    return {};
}

UiPass::~UiPass() {
    if (vao_ != 0)
        glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0)
        glDeleteBuffers(1, &vbo_);
}

// Keeps a pointer to the assets for later sprite and font lookups, so they must outlive the pass.
// A program that fails to build ends it with the reason in error, before any vertex array or
// buffer is made.
bool UiPass::init(const Assets& assets, std::string& error) {
    assets_ = &assets;
    // Pictures and glyphs never share a batch (they never share a texture), and each has a program
    // of its own: a software rasteriser would pay for both ways of shading on every pixel. Plain
    // rectangles (the white texture) skip the texture read, the dearest part of a UI pixel there.
    if (!shaders_[kPictures].build("ui pictures", kVertex,
                                   std::string("#define GLYPHS 0\n#define PLAIN 0\n") + kFragment,
                                   error) ||
        !shaders_[kGlyphs].build("ui glyphs", kVertex,
                                 std::string("#define GLYPHS 1\n#define PLAIN 0\n") + kFragment,
                                 error) ||
        !shaders_[kPlain].build("ui plain", kVertex,
                                std::string("#define GLYPHS 0\n#define PLAIN 1\n") + kFragment,
                                error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the layout and the buffer each attribute reads from, so draw()
    // only has to bind it.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    // Reads two floats starting at mode, so sharpness has to follow mode directly in Vertex.
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
    // Besides being a texture this is a marker: part() compares the batch's texture with its
    // address to choose the plain program.
    white_.uploadRgba(1, 1, {255, 255, 255, 255}, false);
    focusRing_.uploadRgba(kRingSize, kRingSize, focusRingPicture(), true);
    return true;
}

void UiPass::warnOnce(const std::string& line) {
    // The insert succeeds only the first time a line is seen, so a problem met on every frame is
    // logged once.
    if (warned_.insert(line).second)
        Log::line(line);
}

// Tries the assets' PNG, then the drawn picture; a PNG that cannot be decoded also falls through
// to the drawn one. Null means the name is unknown, and drawImage() then fills the rectangle with
// plain colour.
const UiPass::Sprite* UiPass::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end())
        return it->second.get();
    std::unique_ptr<Sprite> s;
    std::optional<std::filesystem::path> file;
    if (Assets::validName(name))
        file = assets_->find("sprites/" + name + ".png");
    if (file) {
        int w = 0, h = 0, channels = 0;
        // The 4 asks for RGBA whatever the file holds, which is what makes the copy of w * h * 4
        // bytes right.
        unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
        if (pixels) {
            s = std::make_unique<Sprite>();
            std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
            stbi_image_free(pixels);
            s->texture.uploadRgba(w, h, rgba, true);
            s->covered = partsCovered(w, h, rgba);
        } else {
            warnOnce("UI sprite \"" + name + "\": " + file->string() + " is not a readable PNG");
        }
    }
    if (!s) {
        if (auto picture = proceduralSprite(name)) {
            s = std::make_unique<Sprite>();
            s->texture.uploadRgba(picture->width, picture->height, picture->rgba, true);
            s->border = picture->border;
            s->covered = partsCovered(picture->width, picture->height, picture->rgba);
            // Two texels more each way: linear filtering at the middle's edge reaches the next.
            const int b = picture->border;
            if (b > 0)
                s->middle = uniformColor(picture->width, picture->height, picture->rgba, b - 2,
                                         b - 2, picture->width - b + 2, picture->height - b + 2);
        }
    }
    if (!s)
        warnOnce("UI sprite \"" + name + "\" is not known; drawn as a plain rectangle");
    // Null results are stored too, so an unknown name does not search the disk on every frame. The
    // sprite lives on the heap behind its pointer, so batchTexture_ may point into it while the
    // cache grows.
    return (sprites_[name] = std::move(s)).get();
}

UiPass::FontEntry* UiPass::font(const std::string& requested) {
    const std::string name = requested.empty() ? "DejaVuSans" : requested;
    auto it = fonts_.find(name);
    if (it != fonts_.end())
        return it->second->loaded ? it->second.get() : nullptr;
    auto entry = std::make_unique<FontEntry>();
    std::filesystem::path file = findFont(*assets_, name);
    std::string error;
    if (file.empty())
        error = "no font file \"" + name + ".ttf\" in the assets' fonts or the system's fonts";
    else
        entry->loaded = entry->font.load(file, error);
    // Taken before the entry is moved into the cache; the move hands over ownership and leaves the
    // object at its address.
    FontEntry* result = entry->loaded ? entry.get() : nullptr;
    fonts_[name] = std::move(entry);
    if (!result) {
        warnOnce("UI font \"" + name + "\": " + error +
                 (requested.empty() ? "; texts are not drawn" : "; the default font stands in"));
        if (!requested.empty())
            return font("");
    }
    return result;
}

// Waiting quads belong to the old texture, so they are drawn before the switch. Call this before
// part(), which picks its program from the texture set here.
void UiPass::use(const Texture* texture) {
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
}

void UiPass::flush() {
    // Vertices without a texture cannot be drawn and are dropped.
    if (batch_.empty() || !batchTexture_) {
        batch_.clear();
        return;
    }
    // Bound here and not in use(), because loading a sprite or refreshing an atlas binds other
    // textures while a batch waits.
    batchTexture_->bind(0);
    shaders_[batchKind_].use();
    // The array buffer binding is not part of the vertex array's state, so it is set again before
    // the upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

// Adds the piece of a rectangle between the fractions from and to, with u running right and v up.
// The corners go lower left, upper left, upper right, lower right; only three are read, so the
// shape may be rotated but is taken as a parallelogram. For a 200 by 100 rectangle at (10, 20), u
// = 0.5 and v = 1 give (110, 120).
void UiPass::part(const Vec3 corners[4], Vec2 from, Vec2 to, Vec2 texFrom, Vec2 texTo, Vec4 color,
                  float mode, float sharpness) {
    // Empty or reversed pieces are dropped here, so callers may pass parts that the fill has cut
    // away.
    if (to.x <= from.x || to.y <= from.y)
        return;
    const Vec2 origin{corners[0]};
    const Vec2 across = Vec2(corners[3]) - origin;
    const Vec2 up = Vec2(corners[1]) - origin;
    auto at = [&](float u, float v) { return origin + across * u + up * v; };
    const int kind = mode > 0.5f ? kGlyphs : batchTexture_ == &white_ ? kPlain : kPictures;
    // The flush comes before the new kind is stored, since it draws the waiting vertices with the
    // program batchKind_ names.
    if (kind != batchKind_) {
        flush();
        batchKind_ = kind;
    }
    auto vertex = [&](float u, float v, float s, float t) {
        Vec2 p = at(u, v);
        batch_.push_back({p.x, p.y, s, t, color.r, color.g, color.b, color.a, mode, sharpness});
    };
    // Texture t runs down while v runs up: the top edge (v = to.y) takes t = texFrom.y.
    vertex(from.x, from.y, texFrom.x, texTo.y);
    vertex(to.x, from.y, texTo.x, texTo.y);
    vertex(to.x, to.y, texTo.x, texFrom.y);
    vertex(from.x, from.y, texFrom.x, texTo.y);
    vertex(to.x, to.y, texTo.x, texFrom.y);
    vertex(from.x, to.y, texFrom.x, texFrom.y);
    // Counts quads, not draw calls; draw() returns the total.
    ++quads_;
}

void UiPass::drawImage(Engine& engine, const Image& image, Vec4 tint) {
    const RectTransform* rt = image.rectTransform();
    auto c = rt->worldCorners();
    const Vec3 corners[4] = {c[0], c[1], c[2], c[3]};
    Vec4 color = image.color() * tint;
    // Tested before the sprite lookup, so a fully transparent image does not load its picture.
    if (color.a <= 0.0f)
        return;

    // A material's "_Progress" fills the image from the left.
    float fill = 1.0f;
    if (!image.material().empty()) {
        if (auto* library = engine.findService<MaterialLibrary>();
            library && library->has(image.material())) {
            const Material& m = *library->named(image.material());
            if (m.hasFloat("_Progress"))
                fill = clamp01(m.getFloat("_Progress"));
            color *= m.color;
        }
    }
    if (fill <= 0.0f)
        return;

    const Sprite* s = image.sprite().empty() ? nullptr : sprite(image.sprite());
    use(s ? &s->texture : &white_);
    if (!s || s->border == 0) {
        // Drawn smaller than itself the picture comes from blurrier mipmap levels, which reach
        // past the parts; then it is drawn whole.
        const float width = glm::length(Vec2(corners[3] - corners[0]));
        const float height = glm::length(Vec2(corners[1] - corners[0]));
        // One quad, with rectangle and texture cut at the same fraction: a fill of 0.25 shows the
        // left quarter of the picture rather than the whole of it squeezed.
        if (!s || s->covered.empty() || width < static_cast<float>(s->texture.width()) ||
            height < static_cast<float>(s->texture.height())) {
            part(corners, {0, 0}, {fill, 1}, {0, 0}, {fill, 1}, color);
            return;
        }
        // Rectangle v runs up, texture t down.
        for (const TextureArea& a : s->covered) {
            // With a fill of 0.5, a part from 0.6 to 0.9 gets right = 0.5, left of its start, and
            // part() drops it. A part spanning t from 0.1 to 0.3 is placed at v from 0.7 to 0.9.
            const float right = std::min(a.to.x, fill);
            part(corners, {a.from.x, 1.0f - a.to.y}, {right, 1.0f - a.from.y}, a.from,
                 {right, a.to.y}, color);
        }
        return;
    }
    // Nine slices: the corners keep their size (half a texel per canvas unit, so the pictures stay
    // sharp on large screens), the edges and middle stretch.
    float scale = 0.5f;
    if (const Canvas* canvas = rt->canvas())
        scale *= canvas->scaleFactor();
    // The border goes in twice, in screen pixels and as a fraction of the texture. A border of 24
    // texels at a canvas scale of 2 is 24 pixels wide. The one fraction serves both axes, which
    // fits square pictures.
    nineSlice(corners, static_cast<float>(s->border) * scale,
              static_cast<float>(s->border) / static_cast<float>(s->texture.width()), color, fill,
              s);
}

// Expects the texture to be chosen with use() already. Without a sprite all nine cells come from
// that texture.
void UiPass::nineSlice(const Vec3 corners[4], float border, float texBorder, Vec4 color, float fill,
                       const Sprite* sprite) {
    float width = glm::length(Vec2(corners[3] - corners[0]));
    float height = glm::length(Vec2(corners[1] - corners[0]));
    if (width <= 0.0f || height <= 0.0f)
        return;
    // On a rectangle 20 pixels wide a border of 24 shrinks to 10: the corners meet in the middle
    // instead of overlapping, and the centre column, now without width, is skipped by cell().
    border = std::min({border, width * 0.5f, height * 0.5f});
    const float tex = texBorder;
    // The splits along u: a width of 200 and a border of 20 give 0, 0.1, 0.9 and 1.
    const float us[4] = {0.0f, border / width, 1.0f - border / width, 1.0f};
    const float vs[4] = {0.0f, border / height, 1.0f - border / height, 1.0f};
    const float ss[4] = {0.0f, tex, 1.0f - tex, 1.0f};
    const float ts[4] = {1.0f, 1.0f - tex, tex, 0.0f};  // t of each v split
    // The middle is drawn last and plain when it is one colour and no smaller on the screen than in
    // the texture (drawn smaller, blurrier mipmap levels would mix the edges in). The cells do not
    // overlap, so the order does not show.
    const Texture* texture = batchTexture_;
    // Compares screen pixels with texels: a 96-texel picture with a border of 24 has a middle of
    // 48, so the plain middle needs at least 48 pixels each way.
    const bool plainMiddle = sprite && sprite->middle &&
                             (us[2] - us[1]) * width >= (ss[2] - ss[1]) * sprite->texture.width() &&
                             (vs[2] - vs[1]) * height >= (ts[1] - ts[2]) * sprite->texture.height();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (plainMiddle && i == 1 && j == 1)
                continue;
            cell(corners, i, j, us, vs, ss, ts, fill, color);
        }
    if (plainMiddle) {
        // Each switch of texture ends a batch; with the middle last, the other eight cells stay
        // together.
        use(&white_);
        cell(corners, 1, 1, us, vs, ss, ts, fill, color * *sprite->middle);
        // Leaves the batch's texture as the caller set it.
        use(texture);
    }
}

// Column i counts from the left and row j from the bottom. With a fill of 0.5, a cell from 0.1 to
// 0.9 whose texture runs from 0.25 to 0.75 is cut to half its width, and s1 = 0.25 + 0.5 * 0.4 /
// 0.8 = 0.5.
void UiPass::cell(const Vec3 corners[4], int i, int j, const float us[4], const float vs[4],
                  const float ss[4], const float ts[4], float fill, Vec4 color) {
    float u0 = us[i], u1 = std::min(us[i + 1], fill);
    // Cells wholly beyond the fill end here, as do cells without width, which would otherwise
    // divide by zero below.
    if (u1 <= u0)
        return;
    // The texture across a cut cell shrinks with it.
    float s1 = ss[i] + (ss[i + 1] - ss[i]) * (u1 - u0) / (us[i + 1] - us[i]);
    part(corners, {u0, vs[j]}, {u1, vs[j + 1]}, {ss[i], ts[j + 1]}, {s1, ts[j]}, color);
}

void UiPass::drawText(const Text& text, Vec4 tint) {
    if (text.text().empty())
        return;
    Vec4 color = text.color() * tint;
    if (color.a <= 0.0f)
        return;
    FontEntry* f = font(text.font());
    if (!f)
        return;
    const RectTransform* rt = text.rectTransform();
    const Transform& t = text.transform();
    const float size = static_cast<float>(text.fontSize());
    TextLayout layout = f->font.layout(text.text(), size, rt->rect(), text.alignment());
    if (f->font.takeAtlasChanged() || !f->atlas.valid()) {
        // Waiting quads may use this same atlas and were laid out for its present texels, so they
        // are drawn before it is replaced.
        flush();
        f->atlas.uploadRed(Font::kAtlasSize, Font::kAtlasSize, f->font.atlas());
    }
    use(&f->atlas);
    float pixelsPerUnit = glm::length(t.transformPoint({1, 0, 0}) - t.transformPoint({0, 0, 0}));
    // Screen pixels per atlas texel, which the shader needs for its one-pixel edge. Text at half
    // of kBakeSize under a scale of 2 gives 1.
    float sharpness = size / Font::kBakeSize * pixelsPerUnit;
    for (const GlyphQuad& q : layout.quads) {
        // Each corner is transformed by itself, so text turns and scales with its object. The
        // order is the one part() expects.
        const Vec3 corners[4] = {t.transformPoint({q.area.min.x, q.area.min.y, 0}),
                                 t.transformPoint({q.area.min.x, q.area.max.y, 0}),
                                 t.transformPoint({q.area.max.x, q.area.max.y, 0}),
                                 t.transformPoint({q.area.max.x, q.area.min.y, 0})};
        part(corners, {0, 0}, {1, 1}, q.uvMin, q.uvMax, color, 1.0f, sharpness);
    }
}

// Does nothing when no control has the focus or the focused one has no rectangle.
void UiPass::drawFocus(const UiService& ui) {
    const Selectable* focused = ui.focus().focused();
    const RectTransform* rt = focused ? focused->object().getComponent<RectTransform>() : nullptr;
    if (!rt)
        return;
    // The ring's texels are half a canvas unit, like the sprites', so it keeps its weight on
    // every screen.
    const float texel = 0.5f * (rt->canvas() ? rt->canvas()->scaleFactor() : 1.0f);
    // At a canvas scale of 1 the 24 texels become 12 pixels on each side, which puts the ring's
    // inner edge 2 pixels outside the control.
    const float margin = static_cast<float>(kRingReach) * texel;
    const Rect r = rt->screenRect();
    const Vec3 corners[4] = {{r.min.x - margin, r.min.y - margin, 0.0f},
                             {r.min.x - margin, r.max.y + margin, 0.0f},
                             {r.max.x + margin, r.max.y + margin, 0.0f},
                             {r.max.x + margin, r.min.y - margin, 0.0f}};
    // The ring's picture is transparent inside the band, so stretching its middle over the control
    // leaves the control visible.
    use(&focusRing_);
    nineSlice(corners, static_cast<float>(kRingBorder) * texel,
              static_cast<float>(kRingBorder) / static_cast<float>(kRingSize), Vec4(1.0f), 1.0f);
}

// Takes the target's size in pixels and returns the number of quads drawn. Without a UI service or
// any graphics it returns 0 and leaves the GL state alone.
int UiPass::draw(Engine& engine, int width, int height) {
    quads_ = 0;
    UiService* ui = engine.findService<UiService>();
    if (!ui)
        return 0;
    std::vector<Graphic*> graphics = ui->graphicsInDrawOrder();
    if (graphics.empty())
        return 0;
    // Graphics cover each other by draw order alone, so depth must not reject any. A mirrored
    // rectangle has its winding reversed, and culling would drop it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the target's alpha stays right: 0.5 over an opaque
    // pixel gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniform values belong to each program, so all of them are set before the batches begin to
    // switch between them. Texture unit 0 is the one flush() binds to.
    for (ShaderProgram& shader : shaders_) {
        shader.use();
        glUniform2f(shader.uniform("uScreen"), static_cast<float>(width),
                    static_cast<float>(height));
        glUniform1i(shader.uniform("uTexture"), 0);
        glUniform1f(shader.uniform("uDistanceScale"), Font::kDistanceScale);
    }
    glBindVertexArray(vao_);
    // Forgets the last frame's texture, so the first use() sets one afresh; the batch is already
    // empty, because every full draw ends in a flush.
    batchTexture_ = nullptr;
    for (Graphic* g : graphics) {
        if (!g->isDrawn())
            continue;
        Vec4 tint = tintFor(*g);
        if (auto* image = dynamic_cast<Image*>(g))
            drawImage(engine, *image, tint);
        else if (auto* text = dynamic_cast<Text*>(g))
            drawText(*text, tint);
    }
    // Comes after the graphics so that the ring lies on top of them all.
    drawFocus(*ui);
    // Sends the last batch, which no further change of texture would push out.
    flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    return quads_;
}

}  // namespace sw::gl
