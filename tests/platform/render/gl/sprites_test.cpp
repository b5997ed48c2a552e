// The drawn sprites: every listed name draws a picture with a shape in it, unknown names draw
// nothing, the medals carry their metals' colours, and every sprite the shipped scenes and
// templates name has a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/render/gl/sprites.h"

namespace sw::gl {
namespace {

struct Coverage {
    int opaque = 0;
    int clear = 0;
    Vec3 meanColor{0.0f};  // of the opaque texels
};

Coverage coverageOf(const SpriteImage& s) {
    Coverage c;
    for (size_t i = 0; i + 3 < s.rgba.size(); i += 4) {
        uint8_t a = s.rgba[i + 3];
        if (a > 200) {
            ++c.opaque;
            c.meanColor += Vec3(s.rgba[i], s.rgba[i + 1], s.rgba[i + 2]) / 255.0f;
        } else if (a < 20) {
            ++c.clear;
        }
    }
    if (c.opaque > 0)
        c.meanColor /= static_cast<float>(c.opaque);
    return c;
}

TEST(Sprites, EveryNameDrawsAShape) {
    ASSERT_FALSE(proceduralSpriteNames().empty());
    for (const std::string& name : proceduralSpriteNames()) {
        auto s = proceduralSprite(name);
        ASSERT_TRUE(s) << name;
        ASSERT_GT(s->width, 0) << name;
        ASSERT_EQ(s->rgba.size(), static_cast<size_t>(s->width) * s->height * 4) << name;
        EXPECT_LT(2 * s->border, s->width) << name << ": its border leaves no middle to stretch";
        Coverage c = coverageOf(*s);
        const int texels = s->width * s->height;
        // Soft particles fade out and never reach full cover except at the centre.
        if (name != "spark") {
            EXPECT_GT(c.opaque, texels / 20) << name << " draws almost nothing";
        }
        EXPECT_GT(c.clear, 0) << name << " fills its whole square";
    }
}

TEST(Sprites, UnknownNamesDrawNothing) {
    for (const char* name : {"", "Gold", "medal", "no_such_sprite"})
        EXPECT_FALSE(proceduralSprite(name)) << name;
}

TEST(Sprites, MedalsShowTheirMetals) {
    auto colour = [](const char* name) { return coverageOf(*proceduralSprite(name)).meanColor; };
    Vec3 gold = colour("medal_gold"), silver = colour("medal_silver");
    Vec3 bronze = colour("medal_bronze"), gray = colour("medal_gray");
    EXPECT_GT(gold.r - gold.b, 0.3f);
    EXPECT_GT(bronze.r - bronze.b, 0.2f);
    EXPECT_GT(gold.g, bronze.g);  // yellow, not brown
    EXPECT_LT(std::abs(silver.r - silver.b), 0.15f);
    EXPECT_GT(silver.r, gray.r);  // silver shines, the grey medal does not
}

TEST(Sprites, TintableIconsAreWhite) {
    for (const char* name : {"pause", "arrow_left", "star", "close", "ring"}) {
        auto s = proceduralSprite(name);
        ASSERT_TRUE(s) << name;
        Vec3 c = coverageOf(*s).meanColor;
        EXPECT_GT(std::min({c.r, c.g, c.b}), 0.95f) << name;
    }
}

void collectSprites(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto& [key, value] : j.items()) {
            if (key == "sprite" && value.is_string())
                out.insert(value.get<std::string>());
            collectSprites(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j)
            collectSprites(value, out);
    }
}

TEST(Sprites, EverySpriteTheGameNamesHasAPicture) {
    namespace fs = std::filesystem;
    const fs::path assets = SEAWARD_ASSETS;
    std::set<std::string> named;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(assets / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            // Damaged files are the scene loader's tests' business.
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            collectSprites(j, named);
        }
    ASSERT_FALSE(named.empty());
    for (const std::string& name : named)
        EXPECT_TRUE(proceduralSprite(name) || fs::exists(assets / "sprites" / (name + ".png")))
            << "\"" << name << "\" is drawn nowhere";
}

}  // namespace
}  // namespace sw::gl
