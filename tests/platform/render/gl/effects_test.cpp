// Particle effects as functions of their age: repeatable, looping or ending as their kind does,
// shaped as their kind is, and drawn as glows that the scene's solid shapes hide.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/gl/effects.h"
#include "platform/render/gl/gl_test_support.h"

namespace sw::gl {
namespace {

float meanDistance(const std::vector<Particle>& ps, Vec3 from) {
    float sum = 0.0f;
    for (auto& p : ps)
        sum += glm::distance(p.position, from);
    return ps.empty() ? 0.0f : sum / static_cast<float>(ps.size());
}

TEST(Effects, RepeatExactlyAndDifferBySeed) {
    for (EffectKind kind :
         {EffectKind::Fire, EffectKind::Firework, EffectKind::Blast, EffectKind::Sparkle}) {
        EffectDescription e{kind, {1, 2, 3}, 1.0f, Vec4(1.0f), 7};
        auto a = effectParticles(e, 0.3f), b = effectParticles(e, 0.3f);
        ASSERT_FALSE(a.empty()) << static_cast<int>(kind);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].position, b[i].position);
        e.seed = 8;
        auto c = effectParticles(e, 0.3f);
        bool differs = false;
        for (size_t i = 0; i < std::min(a.size(), c.size()); ++i)
            differs = differs || a[i].position != c[i].position;
        EXPECT_TRUE(differs) << static_cast<int>(kind);
    }
}

TEST(Effects, OneShotsEndAndLoopsGoOn) {
    struct Case {
        EffectKind kind;
        float age;
        bool shows;
    };
    const Case cases[] = {
        {EffectKind::Blast, 0.0f, true},          {EffectKind::Blast, 1.19f, true},
        {EffectKind::Blast, 1.2f, false},         {EffectKind::Sparkle, 0.79f, true},
        {EffectKind::Sparkle, 0.8f, false},       {EffectKind::Fire, 500.0f, true},
        {EffectKind::Firework, 500.0f, true},     {EffectKind::Fire, -0.1f, false},
        {EffectKind::Fire, std::nanf(""), false},
    };
    for (const Case& c : cases) {
        EffectDescription e{c.kind, {0, 0, 0}, 1.0f, Vec4(1.0f), 1};
        EXPECT_EQ(!effectParticles(e, c.age).empty(), c.shows)
            << static_cast<int>(c.kind) << " at " << c.age;
    }
}

TEST(Effects, FireRisesInAColumnAndBlastsSpreadOut) {
    const Vec3 origin{10, 0, -4};
    for (float age : {0.0f, 0.4f, 3.7f, 60.0f}) {
        auto fire = effectParticles({EffectKind::Fire, origin, 2.0f, Vec4(1.0f), 3}, age);
        for (auto& p : fire) {
            EXPECT_GE(p.position.y, origin.y - 1e-4f);
            EXPECT_LE(p.position.y, origin.y + 2.0f * 1.6f + 1e-4f);
            EXPECT_LE(std::hypot(p.position.x - origin.x, p.position.z - origin.z), 2.0f * 0.5f);
        }
    }
    EffectDescription blast{EffectKind::Blast, origin, 1.0f, Vec4(1.0f), 3};
    EXPECT_GT(meanDistance(effectParticles(blast, 0.8f), origin),
              meanDistance(effectParticles(blast, 0.2f), origin) * 2.0f);
    // Fireworks burst high above where they are lit.
    auto shells = effectParticles({EffectKind::Firework, origin, 1.0f, Vec4(1.0f), 3}, 0.5f);
    ASSERT_FALSE(shells.empty());
    for (auto& p : shells)
        EXPECT_GT(p.position.y, origin.y + 4.0f);
}

}  // namespace
}  // namespace sw::gl

namespace sw::test {
namespace {

TEST_F(GlTest, EffectsGlowAndSolidShapesHideThem) {
    camera({0, 1, -8}, {0, 1, 0});
    EffectInstance blast;
    blast.kind = EffectInstance::Kind::Blast;
    blast.origin = {0, 1, 0};
    blast.age = 0.05f;
    renderer->setEffectSource([&](Engine&) { return std::vector<EffectInstance>{blast}; });
    Picture glowing = draw("effect-blast");
    EXPECT_GT(renderer->stats().particles, 0);
    Vec3 centre = glowing.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r + centre.g + centre.b, 2.5f) << "no flash at the blast";
    // A wall between the camera and the blast.
    shape(PrimitiveShape::Box, {0, 1, -3}, {0.1f, 0.1f, 0.4f, 1}, {8, 8, 0.2f});
    Vec3 hidden = draw("effect-hidden").at(kWidth / 2, kHeight / 2);
    EXPECT_LT(hidden.r + hidden.g + hidden.b, 1.0f);
}

}  // namespace
}  // namespace sw::test
