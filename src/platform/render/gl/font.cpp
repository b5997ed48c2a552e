/*
 * Reads a TrueType file through stb_truetype and turns text into textured quads. Loading resets
 * the glyph cache and the atlas together; after that, each glyph is baked as a distance field at
 * one fixed size the first time it is asked for, and cached. Measuring and layout scale those
 * cached metrics to the wanted size. Both can therefore add to the atlas, so the changed flag is
 * worth taking only after the text has been laid out.
 */
#include "platform/render/gl/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace sw::gl {

struct Font::Info {
    stbtt_fontinfo font{};
};

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The top bits of the first byte tell how many bytes follow: 0xE2 starts with 1110, so 2.
        // A stray continuation byte such as 0x80 matches no pattern and gives −1.
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte. For E2 82 AC that is 2, then 0x82,
        // and finally 0x20AC, the euro sign.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms and surrogates are not characters.
        static constexpr uint32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character after a broken sequence survives: C3
            // 41 gives the replacement character and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Font::Font()
    : info_(std::make_unique<Info>()), atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}

// Defined here, where Info is a complete type, because deleting it needs that.
Font::~Font() = default;

bool Font::load(const std::filesystem::path& file, std::string& error) {
    // Cleared before anything can fail: an empty file_ is how the other methods know that no font
    // is loaded.
    file_.clear();
    glyphs_.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + file.string();
        return false;
    }
    // stb_truetype keeps pointing into these bytes, so file_ must stay unchanged for as long as
    // the font is used.
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(file_.data(), 0);
    if (file_.size() < 12 || offset < 0 || !stbtt_InitFont(&info_->font, file_.data(), offset)) {
        error = "not a TrueType font: " + file.string();
        file_.clear();
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent);
    descent_ = static_cast<float>(descent);
    lineGap_ = static_cast<float>(gap);
    bakeScale_ = stbtt_ScaleForMappingEmToPixels(&info_->font, kBakeSize);
    // The scale is pixels per font unit, so this division gives back the font's units per em.
    unitsPerEm_ = kBakeSize / bakeScale_;
    std::fill(atlas_.begin(), atlas_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    atlasChanged_ = true;
    return true;
}

// Reading the flag also resets it, so it serves a single reader; a second call gives false until
// the atlas changes again.
bool Font::takeAtlasChanged() {
    bool changed = atlasChanged_;
    atlasChanged_ = false;
    return changed;
}

// Callers hold on to one glyph while asking for the next, so glyphs_ must be a container that
// leaves its elements in place as it grows.
const Font::Glyph& Font::glyph(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end())
        return it->second;
    Glyph g;
    if (file_.empty())
        return glyphs_[codepoint] = g;
    g.glyphIndex = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    // Index 0 means the font lacks the character. It is cached as a copy of the question mark and
    // shares its place in the atlas. The test against '?' ends the recursion when that is missing
    // as well.
    if (g.glyphIndex == 0 && codepoint != '?')
        return glyphs_[codepoint] = glyph('?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, g.glyphIndex, &advance, &bearing);
    g.advance = static_cast<float>(advance) * bakeScale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // A byte of 128 lies on the outline and higher ones inside it. A glyph without an outline,
    // such as a space, gives null and keeps only its advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(&info_->font, bakeScale_, g.glyphIndex, kPadding, 128,
                                           kDistanceScale, &w, &h, &xoff, &yoff);
    if (sdf) {
        // Glyphs fill the atlas in rows. A row is as high as its tallest glyph, and the next
        // starts one texel below it: after a first row 40 high, at 41.
        if (shelfX_ + w > kAtlasSize) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h <= kAtlasSize && w <= kAtlasSize) {
            for (int y = 0; y < h; ++y)
                std::copy_n(
                    sdf + static_cast<size_t>(y) * w, w,
                    atlas_.begin() + static_cast<ptrdiff_t>((shelfY_ + y) * kAtlasSize + shelfX_));
            g.width = w;
            g.height = h;
            g.atlasX = shelfX_;
            g.atlasY = shelfY_;
            g.offsetX = static_cast<float>(xoff);
            g.offsetY = static_cast<float>(yoff);
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
            atlasChanged_ = true;
        }
        // A full atlas leaves the glyph blank but keeps its advance.
        stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs_[codepoint] = g;
}

float Font::kerning(const Glyph& a, const Glyph& b) const {
    if (file_.empty() || a.glyphIndex == 0 || b.glyphIndex == 0)
        return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_->font, a.glyphIndex, b.glyphIndex)) *
           bakeScale_;
}

float Font::lineHeight(float size) const {
    if (file_.empty())
        return size * 1.2f;
    // The descent is negative in font units, so subtracting it adds. With 1900, −500, no gap and
    // 2000 units per em, size 20 gives 24.
    return (ascent_ - descent_ + lineGap_) / unitsPerEm_ * size;
}

float Font::lineWidth(const std::string& text, float size) {
    float width = 0.0f;
    const Glyph* previous = nullptr;
    for (uint32_t cp : decodeUtf8(text)) {
        const Glyph& g = glyph(cp);
        width += g.advance + (previous ? kerning(*previous, g) : 0.0f);
        previous = &g;
    }
    // Advances and kerning are summed in pixels of the baked size and scaled once here.
    return width * size / kBakeSize;
}

TextLayout Font::layout(const std::string& text, float size, const Rect& rect,
                        TextAlignment alignment) {
    TextLayout out;
    const float k = size / kBakeSize;  // layout units per atlas texel
    const float maxWidth = rect.width();

    // Lines of code points, broken at newlines and wrapped between words.
    std::vector<std::vector<uint32_t>> lines(1);
    // Runs parallel to lines: whoever adds a line must add a width too.
    std::vector<float> widths(1, 0.0f);
    std::vector<uint32_t> word;
    float wordWidth = 0.0f;
    auto placeWord = [&] {
        if (word.empty())
            return;
        // A word wider than the rectangle stays whole on an empty line and runs over, as breaking
        // there would only leave a blank line. A rectangle of no width turns wrapping off.
        bool lineEmpty = lines.back().empty();
        // A space starting a wrapped line is dropped with the break.
        if (!lineEmpty && maxWidth > 0.0f && widths.back() + wordWidth > maxWidth + 1e-3f) {
            // Spaces left at the end of the broken line go, along with their width, so that
            // centred and right-aligned lines sit by their visible text.
            while (!lines.back().empty() && lines.back().back() == ' ') {
                lines.back().pop_back();
                widths.back() -= glyph(' ').advance * k;
            }
            lines.emplace_back();
            widths.push_back(0.0f);
            while (!word.empty() && word.front() == ' ') {
                word.erase(word.begin());
                wordWidth -= glyph(' ').advance * k;
            }
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        widths.back() += wordWidth;
        word.clear();
        wordWidth = 0.0f;
    };
    for (uint32_t cp : decodeUtf8(text)) {
        if (cp == '\r')
            continue;
        if (cp == '\n') {
            // The pending word belongs to the line that ends here, so it is placed first. Two
            // newlines in a row leave an empty line that still takes up height.
            placeWord();
            lines.emplace_back();
            widths.push_back(0.0f);
            continue;
        }
        // A word is its leading spaces and the letters after them.
        if (cp == ' ' && !word.empty() && word.back() != ' ')
            placeWord();
        word.push_back(cp);
        wordWidth += glyph(cp).advance * k;
    }
    // The last word has no space or newline after it to place it.
    placeWord();

    const float lineHeight = this->lineHeight(size);
    const float ascent = file_.empty() ? size : ascent_ / unitsPerEm_ * size;
    const float total = lineHeight * static_cast<float>(lines.size());
    // Layout y grows upward, so text aligned to the top hangs from the largest y.
    float top = rect.max.y;
    switch (alignment) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            top = rect.center().y + total * 0.5f;
            break;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            top = rect.min.y + total;
            break;
        default:
            break;
    }
    // Relies on TextAlignment starting with a left value and repeating left, centre, right in each
    // row.
    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right

    out.lines = static_cast<int>(lines.size());
    const float texel = 1.0f / kAtlasSize;
    for (size_t l = 0; l < lines.size(); ++l) {
        float width = widths[l];
        out.width = std::max(out.width, width);
        float x = column == 0   ? rect.min.x
                  : column == 1 ? rect.center().x - width * 0.5f
                                : rect.max.x - width;
        // With top 100, ascent 16 and line height 24, the baselines fall at 84, 60 and so on.
        float baseline = top - ascent - lineHeight * static_cast<float>(l);
        const Glyph* previous = nullptr;
        for (uint32_t cp : lines[l]) {
            const Glyph& g = glyph(cp);
            if (previous)
                x += kerning(*previous, g) * k;
            // Blank glyphs make no quad but still move the pen.
            if (g.width > 0) {
                GlyphQuad q;
                // The glyph's offset counts downward from the baseline and layout y upward, hence
                // the minus signs: an offset of −30 and a height of 40 reach from 30 above the
                // baseline to 10 below it, times k.
                q.area.min = {x + g.offsetX * k,
                              baseline - (g.offsetY + static_cast<float>(g.height)) * k};
                q.area.max = {x + (g.offsetX + static_cast<float>(g.width)) * k,
                              baseline - g.offsetY * k};
                // Atlas rows run top down, so uvMin belongs to the quad's top-left corner, while
                // area.min is its bottom-left.
                q.uvMin = {static_cast<float>(g.atlasX) * texel,
                           static_cast<float>(g.atlasY) * texel};
                q.uvMax = {static_cast<float>(g.atlasX + g.width) * texel,
                           static_cast<float>(g.atlasY + g.height) * texel};
                out.quads.push_back(q);
            }
            x += g.advance * k;
            previous = &g;
        }
    }
    return out;
}

}  // namespace sw::gl
