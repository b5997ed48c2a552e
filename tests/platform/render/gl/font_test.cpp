// Text: UTF-8 decoding, and layout in a rectangle (alignment, wrapping, line breaks, sizes,
// characters the font lacks).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "platform/core/assets.h"
#include "platform/render/gl/font.h"
#include "platform/render/gl/ui_pass.h"

namespace sw::gl {
namespace {

// Checks decodeUtf8 against exact code points, then drives Font through the quads, line counts and
// widths it lays out and the errors it gives on loading. The FontLayout tests share a fixture that
// loads a real face before each body runs, while the last test makes its own Font because it needs
// one that never loads. Positions are read back from the quads' areas, with y growing upward, so
// an upper line lies at the rectangle's max.y. Tolerances scale with the text size because a quad
// is larger than its ink.
TEST(Utf8, DecodesCharactersAndReplacesBrokenBytes) {
    struct Case {
        const char* text;
        std::vector<uint32_t> expected;
    };
    // A broken sequence gives one U+FFFD for each of its bytes, not one for the whole: the two
    // bytes of a cut-short E2 82 give two. The last text is split in two literals because a hex
    // escape takes every hex digit after it, and 'b' is one.
    const Case cases[] = {
        {"A", {0x41}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xFF", {0xFFFD}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},              // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"a\x80"
         "b",
         {0x61, 0xFFFD, 0x62}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

class FontLayout : public ::testing::Test {
protected:
    // Both the skip and a failed ASSERT here keep the test body from running, so the bodies use
    // the font without checking that it loaded.
    void SetUp() override {
        std::filesystem::path file = findFont(Assets{}, "DejaVuSans");
        if (file.empty())
            GTEST_SKIP() << "DejaVuSans.ttf is not installed (fonts-dejavu-core)";
        std::string error;
        ASSERT_TRUE(font.load(file, error)) << error;
    }

    // Starts inside out, so the first quad sets both corners. With no quads it stays that way, and
    // the edge checks fail instead of passing on an empty layout.
    static Rect bounds(const TextLayout& l) {
        Rect r{Vec2(1e9f), Vec2(-1e9f)};
        for (auto& q : l.quads) {
            r.min = glm::min(r.min, q.area.min);
            r.max = glm::max(r.max, q.area.max);
        }
        return r;
    }

    Font font;
    const Rect box{{0.0f, 0.0f}, {400.0f, 100.0f}};
};

TEST_F(FontLayout, AlignsInItsRectangle) {
    struct Case {
        TextAlignment alignment;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},    {TextAlignment::UpperCenter, 1, 0},
        {TextAlignment::UpperRight, 2, 0},   {TextAlignment::MiddleLeft, 0, 1},
        {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::LowerCenter, 1, 2},
        {TextAlignment::LowerRight, 2, 2},
    };
    // At size 20 the slack is 7 units, small beside the 400 by 100 box, so text aligned to another
    // column or row can't pass.
    const float size = 20.0f;
    for (const Case& c : cases) {
        Rect r = bounds(font.layout("HIH", size, box, c.alignment));
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Glyph boxes carry a few texels of distance field around the ink.
        const float slack = size * 0.35f;
        if (c.column == 0) {
            EXPECT_NEAR(r.min.x, 0.0f, slack);
        }
        if (c.column == 1) {
            EXPECT_NEAR(r.center().x, 200.0f, slack);
        }
        if (c.column == 2) {
            EXPECT_NEAR(r.max.x, 400.0f, slack);
        }
        if (c.row == 0) {
            EXPECT_NEAR(r.max.y, 100.0f, slack);
        }
        if (c.row == 1) {
            EXPECT_NEAR(r.center().y, 50.0f, slack);
        }
        if (c.row == 2) {
            EXPECT_NEAR(r.min.y, 0.0f, slack);
        }
    }
}

TEST_F(FontLayout, WrapsBetweenWordsAndBreaksAtNewlines) {
    const Rect narrow{{0.0f, 0.0f}, {90.0f, 100.0f}};
    TextLayout wrapped = font.layout("one two three four", 20.0f, narrow, TextAlignment::UpperLeft);
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, 90.0f + 1e-3f);
    // No line starts with the space that broke it: every line's first glyph sits at the left.
    std::map<int, float> lineStarts;
    const float top = wrapped.quads.front().area.max.y;
    for (auto& q : wrapped.quads) {
        EXPECT_LE(q.area.max.x, 90.0f + 20.0f * 0.35f);
        int line = static_cast<int>(std::lround((top - q.area.max.y) / font.lineHeight(20.0f)));
        auto [it, fresh] = lineStarts.emplace(line, q.area.min.x);
        // Keeps the leftmost glyph of each line, whatever order the quads come in.
        it->second = std::min(it->second, q.area.min.x);
    }
    EXPECT_EQ(static_cast<int>(lineStarts.size()), wrapped.lines);
    for (auto& [line, start] : lineStarts)
        EXPECT_NEAR(start, lineStarts.begin()->second, 2.0f) << "line " << line;

    TextLayout one = font.layout("ab", 20.0f, box, TextAlignment::UpperLeft);
    // The same letter on both lines, so their tops differ by the line height alone. The newline
    // itself makes no quad.
    TextLayout two = font.layout("a\na", 20.0f, box, TextAlignment::UpperLeft);
    EXPECT_EQ(one.lines, 1);
    ASSERT_EQ(two.lines, 2);
    ASSERT_EQ(two.quads.size(), 2u);
    EXPECT_NEAR(two.quads[0].area.max.y - two.quads[1].area.max.y, font.lineHeight(20.0f), 0.5f);
    // A word longer than the line keeps its own line rather than vanishing.
    TextLayout longWord = font.layout("abcdefghijkl", 20.0f, narrow, TextAlignment::UpperLeft);
    EXPECT_EQ(longWord.lines, 1);
    // One quad for each of the twelve letters: none is cut off at the edge.
    EXPECT_EQ(longWord.quads.size(), 12u);
}

TEST_F(FontLayout, GrowsWithItsSize) {
    float small = font.lineWidth("Seaward 12:34", 20.0f);
    float large = font.lineWidth("Seaward 12:34", 40.0f);
    // Widths of zero would pass the doubling check below.
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(large, small * 2.0f, 1e-3f);
    EXPECT_NEAR(font.lineHeight(40.0f), font.lineHeight(20.0f) * 2.0f, 1e-3f);
}

TEST_F(FontLayout, ShowsBrokenTextAndMissingCharacters) {
    // The count check doesn't stop the test, so an empty layout must not be indexed.
    auto quadOf = [&](const std::string& s) {
        TextLayout l = font.layout(s, 20.0f, box, TextAlignment::UpperLeft);
        EXPECT_EQ(l.quads.size(), 1u) << s;
        return l.quads.empty() ? GlyphQuad{} : l.quads[0];
    };
    // Compares which part of the glyph texture is shown, not where the quad lies.
    auto same = [](const GlyphQuad& a, const GlyphQuad& b) {
        return a.uvMin == b.uvMin && a.uvMax == b.uvMax;
    };
    // A broken byte shows as the replacement character, which the font has.
    EXPECT_TRUE(same(quadOf("\xFF"), quadOf("\xEF\xBF\xBD")));
    // A character the font lacks (here one for private use) shows as '?'.
    EXPECT_TRUE(same(quadOf("\xEE\x80\x80"), quadOf("?")));
    EXPECT_TRUE(font.layout("", 20.0f, box, TextAlignment::UpperLeft).quads.empty());
}

TEST(FontFile, ARefusedFileSaysWhy) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.load("no/such/font.ttf", error));
    EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos);
    std::filesystem::path junk = std::filesystem::temp_directory_path() / "seaward-junk-font.ttf";
    {
        // The stream's scope ends before the load, so the text is written out by the time the file
        // is read.
        std::ofstream out(junk);
        out << "not a font at all";
    }
    EXPECT_FALSE(font.load(junk, error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    std::filesystem::remove(junk);
    // Without a font, layout still answers (with nothing to draw), never crashes.
    EXPECT_TRUE(
        font.layout("text", 20.0f, {{0, 0}, {100, 100}}, TextAlignment::UpperLeft).quads.empty());
}

}  // namespace
}  // namespace sw::gl
