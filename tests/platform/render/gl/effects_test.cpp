// Particle effects as functions of their age: repeatable, looping or ending as their kind does,
// shaped as their kind is, and drawn as glows that the scene's solid shapes hide; the scene's
// effect components are what the renderer draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/gl/effects.h"
#include "platform/render/gl/gl_test_support.h"
#include "platform/render/particle_effect.h"

namespace sw::gl {
namespace {

float meanDistance(const std::vector<Particle>& ps, Vec3 from) {
    float sum = 0.0f;
    for (auto& p : ps)
        sum += glm::distance(p.position, from);
    return ps.empty() ? 0.0f : sum / static_cast<float>(ps.size());
}

TEST(Effects, RepeatExactlyAndDifferBySeed) {
    for (EffectKind kind : {EffectKind::Fire, EffectKind::Firework, EffectKind::Blast,
                            EffectKind::Sparkle, EffectKind::Splash}) {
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
        {EffectKind::Fire, std::nanf(""), false}, {EffectKind::Splash, 0.95f, true},
        {EffectKind::Splash, 1.0f, false},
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
    // Fireworks burst where the scene puts them, about their scale across, and spread as they
    // burn.
    EffectDescription burst{EffectKind::Firework, origin, 8.0f, Vec4(1.0f), 3};
    for (float age : {0.1f, 0.5f, 1.2f, 41.0f})
        for (auto& p : effectParticles(burst, age))
            EXPECT_LT(glm::distance(p.position, origin), 2.0f * 8.0f) << age;
    // One shell is in the air until the next is lit; its sparks spread from its centre.
    auto spread = [&](float age) {
        auto ps = effectParticles(burst, age);
        Vec3 centre(0.0f);
        for (auto& p : ps)
            centre += p.position / static_cast<float>(ps.size());
        return meanDistance(ps, centre);
    };
    EXPECT_GT(spread(0.6f), spread(0.05f) * 2.0f);
    EXPECT_GT(spread(0.6f), 0.5f * 8.0f);
    // Spray goes up and out, never below the water it came from.
    EffectDescription splash{EffectKind::Splash, origin, 1.0f, Vec4(1.0f), 3};
    for (float age : {0.1f, 0.5f, 0.9f})
        for (auto& p : effectParticles(splash, age))
            EXPECT_GE(p.position.y, origin.y) << age;
    EXPECT_GT(meanDistance(effectParticles(splash, 0.4f), origin),
              meanDistance(effectParticles(splash, 0.1f), origin));
}

// A win is told by its fireworks, in daylight too: each burst opens with a flash bigger than the
// sparks, and its sparks still burn at well over half strength halfway through their life.
TEST(Effects, FireworksBurnBrightForMostOfTheirLife) {
    EffectDescription burst{EffectKind::Firework, {0, 20, 0}, 8.0f, Vec4(1.0f), 3};
    auto brightest = [&](float age) {
        float best = 0.0f, biggest = 0.0f;
        for (auto& p : effectParticles(burst, age)) {
            best = std::max(best, p.color.a);
            biggest = std::max(biggest, p.size);
        }
        return std::make_pair(best, biggest);
    };
    EXPECT_GT(brightest(0.02f).second, 0.5f * 8.0f);
    EXPECT_GT(brightest(0.65f).first, 0.8f);
}

// The effect components of one engine as the renderer's effects: where their objects are now, as
// large as their objects, at their age; hidden, ended and other engines' effects left out.
TEST(SceneEffects, AreThePlayingEffectComponentsOfTheEngine) {
    registerPlatformTypes();
    Engine engine, other;
    SceneObject& ship = engine.scene().create("Ship");
    ship.transform().setPosition({5, 0, 2});
    ship.transform().setLocalScale(Vec3(2.0f));
    SceneObject& fireObject = engine.scene().create("Fire");
    fireObject.setParent(&ship, false);
    fireObject.transform().setLocalPosition({0, 1, 0});
    auto& fire = fireObject.addComponent<ParticleEffect>();
    fire.scale = 0.5f;
    fire.tint = {1, 0.5f, 0.5f, 1};
    auto& blast = engine.scene().create("Blast").addComponent<ParticleEffect>();
    blast.kind = ParticleEffect::Kind::Blast;
    auto& hidden = engine.scene().create("Hidden").addComponent<ParticleEffect>();
    hidden.object().setActive(false);
    other.scene().create("Elsewhere").addComponent<ParticleEffect>();
    for (int i = 0; i < 10; ++i)
        engine.frame(0.1f);

    std::vector<EffectInstance> now = sceneEffects(engine);
    ASSERT_EQ(now.size(), 2u);
    const EffectInstance& f = now[0];
    EXPECT_EQ(f.kind, EffectInstance::Kind::Fire);
    EXPECT_NEAR(glm::distance(f.origin, Vec3(5, 2, 2)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.scale, 1.0f);
    EXPECT_EQ(f.tint, fire.tint);
    EXPECT_NEAR(f.age, 1.0f, 1e-4f);
    EXPECT_EQ(f.seed, fire.seed());
    EXPECT_EQ(now[1].kind, EffectInstance::Kind::Blast);

    // The ship sails on and the fire goes with it; the blast is over.
    ship.transform().setPosition({5, 0, 12});
    for (int i = 0; i < 3; ++i)
        engine.frame(0.1f);
    now = sceneEffects(engine);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NEAR(now[0].origin.z, 12.0f, 1e-4f);
    EXPECT_EQ(sceneEffects(other).size(), 1u);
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

TEST_F(GlTest, EffectComponentsDrawWhileTheirObjectsShow) {
    camera({0, 1, -8}, {0, 1, 0});
    renderer->setEffectSource(sceneEffects);
    SceneObject& o = engine->scene().create("Blast");
    o.transform().setPosition({0, 1, 0});
    o.addComponent<ParticleEffect>().kind = ParticleEffect::Kind::Blast;
    Vec3 centre = draw("effect-component").at(kWidth / 2, kHeight / 2);
    EXPECT_GT(renderer->stats().particles, 0);
    EXPECT_GT(centre.r + centre.g + centre.b, 2.5f) << "no flash at the blast";
    o.setActive(false);
    Vec3 gone = draw("effect-component-hidden").at(kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer->stats().particles, 0);
    EXPECT_LT(gone.r + gone.g + gone.b, centre.r + centre.g + centre.b - 1.0f);
}

}  // namespace
}  // namespace sw::test
