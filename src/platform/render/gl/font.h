// Internal to the GL renderer: a TrueType font read with stb_truetype, its glyphs baked on demand
// as signed distance fields into one atlas (so one bake serves every text size), and text laid out
// in a rectangle: lines broken at '\n' and wrapped between words at the rectangle's width, aligned
// as the text asks, overflowing the rectangle rather than hiding lines. No GL here: the UI pass
// uploads the atlas when it changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace sw::gl {

struct GlyphQuad {
    Rect area;         // in the layout's units, y up
    Vec2 uvMin{0.0f};  // atlas coordinates of the area's top-left corner
    Vec2 uvMax{0.0f};  // and of its bottom-right corner
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    int lines = 0;
    float width = 0.0f;  // of the widest line
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 40.0f;       // em size of the baked glyphs, in atlas texels
    static constexpr int kPadding = 6;              // texels of distance field around each glyph
    static constexpr float kDistanceScale = 18.0f;  // atlas value steps per texel of distance

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a .ttf file; false with `error` when it is missing or not a font.
    bool load(const std::filesystem::path& file, std::string& error);

    // Lays out UTF-8 text at `size` (the em size in the rectangle's units) in `rect`. Bytes that
    // are not UTF-8 show as the replacement character, characters the font lacks as '?'.
    TextLayout layout(const std::string& text, float size, const Rect& rect,
                      TextAlignment alignment);
    // The advance width of a single line at `size`.
    float lineWidth(const std::string& text, float size);
    float lineHeight(float size) const;

    // One byte per texel, rows from the top; grows as glyphs are first used.
    const std::vector<uint8_t>& atlas() const { return atlas_; }
    // Set when glyphs were added since the last call.
    bool takeAtlasChanged();

private:
    struct Glyph {
        int glyphIndex = 0;
        float advance = 0.0f;  // at the bake size
        // Bitmap placement relative to the pen at the baseline, at the bake size, y down.
        float offsetX = 0.0f, offsetY = 0.0f;
        int width = 0, height = 0;
        int atlasX = 0, atlasY = 0;
    };
    const Glyph& glyph(uint32_t codepoint);
    float kerning(const Glyph& a, const Glyph& b) const;

    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> file_;
    std::map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    bool atlasChanged_ = false;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    float bakeScale_ = 1.0f;                                 // font units to atlas texels
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;  // font units
    float unitsPerEm_ = 1.0f;
};

// UTF-8 to code points; a byte that starts no valid sequence gives U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace sw::gl
