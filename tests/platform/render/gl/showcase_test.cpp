// Everything the renderer draws, in one picture: every shape, the sea, effects, and the UI over
// them; each part must have been drawn.
#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/gl_test_support.h"

namespace sw::test {
namespace {

// Sets up the sources, camera, shapes and canvas first, then makes one draw call and checks the
// renderer's counters from it, so a part that is silently skipped fails by its own count.
TEST_F(GlTest, ShowcaseDrawsEveryPart) {
    OceanSettings settings;
    settings.windSpeed = 9.0f;
    settings.choppyScale = 1.2f;
    OceanSimulation ocean(settings);
    ocean.update(3.0f);
    // The lambda returns a pointer to the local ocean, which must therefore outlive the draw.
    renderer->setOceanSource([&](Engine&) { return &ocean; });
    renderer->setEffectSource([](Engine&) {
        EffectInstance fire, fireworks;
        // One unit above the centre of the box, the first shape, which stands at x = -6.
        fire.origin = {-6, 2.5f, 0};
        fire.age = 1.3f;
        fireworks.kind = EffectInstance::Kind::Firework;
        fireworks.origin = {4, 2, 30};
        fireworks.scale = 2.0f;
        fireworks.age = 0.6f;
        return std::vector<EffectInstance>{fire, fireworks};
    });
    camera({0, 4, -12}, {0, 2, 0});
    const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Sphere,
                                     PrimitiveShape::Cylinder, PrimitiveShape::Cone,
                                     PrimitiveShape::Capsule};
    // Centres run x = -6, -3, 0, 3, 6 and green rises from 0.3 to 0.7, telling neighbours apart.
    for (int i = 0; i < 5; ++i)
        shape(shapes[i], {-6.0f + 3.0f * i, 1.5f, 0}, {0.8f, 0.3f + 0.1f * i, 0.2f, 1});
    SceneObject& c = canvas();
    SceneObject& label = element(c, {16, 400}, {400, 60});
    auto& text = label.addComponent<Text>();
    text.setText("Time 0:59");
    text.setFontSize(40);
    SceneObject& medal = element(c, {700, 370}, {90, 90});
    medal.addComponent<Image>().setSprite("medal_gold");
    SceneObject& wheel = element(c, {20, 20}, {150, 150});
    wheel.addComponent<Image>().setSprite("wheel");
    wheel.transform().setLocalEulerAngles({0, 0, -30});
    draw("showcase");
    const DrawStats& s = renderer->stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshesDrawn, 5);
    EXPECT_TRUE(s.waterDrawn);
    EXPECT_GT(s.particles, 0);
    // A lower bound, at least one quad each for label, medal and wheel.
    EXPECT_GE(s.uiQuads, 3);
}

}  // namespace
}  // namespace sw::test
