// Where a sprite has pixels: the parts found cover every texel that is not clear together with
// the reach of linear filtering around it, leave clear stretches out, and join runs into few
// rectangles; the bridge's window frame leaves most of the screen undrawn. Where it is one colour:
// only a rectangle whose every texel is alike, and the panels' middles are.
#include "platform/render/gl/sprite_coverage.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/gl/sprites.h"

namespace sw::gl {
namespace {

// A `size` × `size` picture, opaque where `solid(x, y)` says.
std::vector<uint8_t> picture(int size, const std::function<bool(int, int)>& solid) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (solid(x, y))
                rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = 255;
    return rgba;
}

bool inside(const std::vector<TextureArea>& areas, float s, float t) {
    for (const TextureArea& a : areas)
        if (s >= a.from.x && s <= a.to.x && t >= a.from.y && t <= a.to.y)
            return true;
    return false;
}

float share(const std::vector<TextureArea>& areas) {
    float total = 0.0f;
    for (const TextureArea& a : areas)
        total += (a.to.x - a.from.x) * (a.to.y - a.from.y);
    return total;
}

TEST(SpriteCoverage, CoversEveryTexelAndItsFilteringAndLittleElse) {
    struct Case {
        const char* what;
        int size;
        std::function<bool(int, int)> solid;
        size_t areas;
        float mostShare;  // of the picture the parts may cover
    };
    // 128 texels on a grid of 16: cells of 8 texels.
    const Case cases[] = {
        {"a clear picture has no parts", 128, [](int, int) { return false; }, 0, 0.0f},
        {"a full picture is one part", 128, [](int, int) { return true; }, 1, 1.0f},
        {"one texel inside a cell", 128, [](int x, int y) { return x == 13 && y == 11; }, 1,
         1.0f / 256.0f},
        {"one texel near a cell's edge takes the neighbour cell too", 128,
         [](int x, int y) { return x == 15 && y == 11; }, 1, 2.0f / 256.0f},
        {"a frame is its four sides, each one part", 128,
         [](int x, int y) { return x < 16 || x >= 112 || y < 16 || y >= 112; }, 4, 156.0f / 256.0f},
        {"two blobs apart are two parts", 128,
         [](int x, int y) { return (x < 12 && y < 12) || (x > 100 && y > 100); }, 2,
         20.0f / 256.0f},
        {"a picture smaller than the grid has a cell a texel", 8,
         [](int x, int y) { return x == 4 && y == 4; }, 1, 25.0f / 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> rgba = picture(c.size, c.solid);
        const std::vector<TextureArea> areas = coveredAreas(c.size, c.size, rgba, 16);
        EXPECT_EQ(areas.size(), c.areas);
        EXPECT_LE(share(areas), c.mostShare + 1e-6f);
        // Linear filtering reaches half a texel past a texel's centre on either side.
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) {
                if (!c.solid(x, y))
                    continue;
                for (float dy : {-1.0f, 0.5f, 2.0f})
                    for (float dx : {-1.0f, 0.5f, 2.0f}) {
                        const float s = std::clamp((x + dx) / c.size, 0.0f, 1.0f);
                        const float t = std::clamp((y + dy) / c.size, 0.0f, 1.0f);
                        EXPECT_TRUE(inside(areas, s, t))
                            << x << ", " << y << " + " << dx << ", " << dy;
                    }
            }
    }
}

TEST(SpriteCoverage, TheBridgesFrameLeavesMostOfTheWindscreenOut) {
    const std::optional<SpriteImage> cockpit = proceduralSprite("cockpit");
    ASSERT_TRUE(cockpit);
    const std::vector<TextureArea> areas =
        coveredAreas(cockpit->width, cockpit->height, cockpit->rgba);
    EXPECT_LT(share(areas), 0.6f);
    EXPECT_LT(areas.size(), 40u) << "a few quads, not one a cell";
    EXPECT_FALSE(inside(areas, 0.3f, 0.4f)) << "the windscreen is clear";
}

TEST(SpriteCoverage, OneColourOnlyWhereEveryTexelIsAlike) {
    // 16 × 16, opaque in the middle 8 × 8 with one texel a shade lighter.
    std::vector<uint8_t> rgba =
        picture(16, [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12; });
    rgba[(static_cast<size_t>(10) * 16 + 10) * 4 + 0] = 1;
    struct Case {
        const char* what;
        int x0, y0, x1, y1;
        std::optional<Vec4> color;
    };
    const Case cases[] = {
        {"a clear corner", 0, 0, 4, 4, Vec4(0.0f)},
        {"the opaque part short of the odd texel", 4, 4, 10, 10, Vec4(0, 0, 0, 1)},
        {"the odd texel alone", 10, 10, 11, 11, Vec4(1.0f / 255.0f, 0, 0, 1)},
        {"the opaque part with the odd texel", 4, 4, 12, 12, std::nullopt},
        {"reaching into the clear edge", 3, 4, 10, 10, std::nullopt},
        {"clamped to the picture", -5, -5, 4, 4, Vec4(0.0f)},
        {"empty", 6, 6, 6, 9, std::nullopt},
        {"outside the picture", 16, 0, 20, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Vec4> found = uniformColor(16, 16, rgba, c.x0, c.y0, c.x1, c.y1);
        ASSERT_EQ(found.has_value(), c.color.has_value());
        if (found) {
            EXPECT_EQ(*found, *c.color);
        }
    }
    EXPECT_FALSE(uniformColor(16, 16, {}, 0, 0, 4, 4)) << "too few texels";
}

TEST(SpriteCoverage, ThePanelsMiddlesAreOneColour) {
    for (const char* name : {"panel", "rounded", "button", "bar"}) {
        SCOPED_TRACE(name);
        const std::optional<SpriteImage> s = proceduralSprite(name);
        ASSERT_TRUE(s);
        ASSERT_GT(s->border, 2);
        const int b = s->border;
        EXPECT_EQ(uniformColor(s->width, s->height, s->rgba, b - 2, b - 2, s->width - b + 2,
                               s->height - b + 2),
                  Vec4(1.0f));
    }
}

}  // namespace
}  // namespace sw::gl
