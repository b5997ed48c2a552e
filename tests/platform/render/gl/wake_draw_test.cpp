// Wakes drawn into the sea: a hull under way leaves white water behind its stern and beside its
// bow, going astern it churns the water ahead of its stern, at speed it throws spray, and at rest
// it leaves none of these; its shadow darkens the water under it unless shadows are off or the
// scene is drawn at a reduced scale; the sea away from the wakes is drawn without the foam map.
#include <vector>

#include "platform/ocean/ocean_simulation.h"
#include "platform/render/gl/gl_test_support.h"
#include "platform/render/wake.h"

namespace sw::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // as GlTest::draw steps

float brightness(Vec3 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class WakeDrawTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        useOcean(3.0f);  // a calm sea, whose own crests make little foam
    }

    // A hull of 6 by 3 metres without a model (so the water under it shows) that leaves a wake.
    SceneObject& hull() {
        SceneObject& ship = engine->scene().create("Ship");
        Wake& w = ship.addComponent<Wake>();
        w.width = 3.0f;
        w.sternOffset = -3.0f;
        w.bowOffset = 3.0f;
        w.fullSpeed = 10.0f;
        return ship;
    }

    // The hull, having sailed at `velocity` for `seconds` to the origin, heading +z, seen from
    // above and astern of it.
    Picture sail(Vec3 velocity, float seconds, const std::string& name) {
        freshScene();
        SceneObject& ship = hull();
        view = &camera({10, 22, -16}, {0, 0, -2});
        // The last frame, the drawing one, brings it to the origin.
        for (int i = static_cast<int>(seconds / kFrame); i > 0; --i) {
            ship.transform().setPosition(-velocity * (kFrame * static_cast<float>(i)));
            engine->frame(kFrame);
        }
        ship.transform().setPosition({0, 0, 0});
        return draw(name);
    }

    // The mean brightness of the pixels within `pixels` of a point on the water.
    float around(const Picture& p, Vec3 world, int pixels = 3) const {
        const Vec3 s = view->worldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        return brightness(p.mean(x - pixels, y - pixels, x + pixels + 1, y + pixels + 1));
    }

    Camera* view = nullptr;
};

TEST_F(WakeDrawTest, AMovingHullLeavesWhiteWaterWhereAHullAtRestLeavesNone) {
    struct Case {
        const char* what;
        Vec3 velocity;
        Vec3 spot;  // on the water, the hull's position at the origin
    };
    const Case cases[] = {
        {"full ahead, behind the stern", {0, 0, 10}, {0, 0, -6}},
        {"full ahead, beside the bow", {0, 0, 10}, {1.5f, 0, 2.2f}},
        {"full ahead, on the far side of the bow", {0, 0, 10}, {-1.5f, 0, 2.2f}},
        {"astern, ahead of the stern", {0, 0, -3}, {0, 0, -1.5f}},
    };
    for (const Case& c : cases) {
        const Picture rest = sail({0, 0, 0}, 4.0f, std::string("wake-rest-") + c.what);
        const float still = around(rest, c.spot);
        EXPECT_EQ(renderer->stats().particles, 0) << "no spray from a hull at rest";
        const Picture moving = sail(c.velocity, 4.0f, std::string("wake-") + c.what);
        EXPECT_GT(around(moving, c.spot), still + 0.07f) << c.what;
        EXPECT_GT(renderer->stats().wakeQuads, 0) << c.what;
    }
}

// Two hulls under way far out on either side: their wakes show, and the sea near the camera and
// between them, where neither wake lies, is drawn without the foam map.
TEST_F(WakeDrawTest, TheFoamMapIsReadOnlyWhereAWakeMayBe) {
    freshScene();
    view = &camera({0, 10, -10}, {0, 0, 30});
    const float side = 45.0f, ahead = 45.0f;
    std::vector<SceneObject*> hulls;
    for (int k = 0; k < 2; ++k)
        hulls.push_back(&hull());
    const Vec3 velocity{0, 0, 10};
    for (int i = 120; i >= 0; --i) {
        for (size_t k = 0; k < hulls.size(); ++k)
            hulls[k]->transform().setPosition(Vec3(k == 0 ? -side : side, 0, ahead) -
                                              velocity * (kFrame * static_cast<float>(i)));
        engine->frame(kFrame);
    }
    const Picture p = draw("wake-two-hulls");
    const DrawStats& stats = renderer->stats();
    EXPECT_GT(stats.waterWakeTriangles, 0);
    EXPECT_LT(stats.waterWakeTriangles * 3, stats.waterTriangles)
        << stats.waterWakeTriangles << " of " << stats.waterTriangles;
    for (float x : {-side, side})
        EXPECT_GT(around(p, {x, 0, ahead - 6.0f}), around(p, {0, 0, ahead - 6.0f}) + 0.05f) << x;
}

TEST_F(WakeDrawTest, SprayFliesAtSpeedOnly) {
    sail({0, 0, 10}, 3.0f, "spray-fast");
    EXPECT_GT(renderer->stats().particles, 0);
    sail({0, 0, 2}, 3.0f, "spray-slow");
    EXPECT_EQ(renderer->stats().particles, 0);
}

TEST_F(WakeDrawTest, AHullShadowsTheWaterUnderItWhereShadowsAreDrawn) {
    // The hull's footprint, wherever the sun puts its shadow in it.
    const Vec3 under{0, 0, 0};
    const int footprint = 8;
    const Picture shaded = sail({0, 0, 0}, 0.5f, "shadow-on");
    renderer->setShadows(false);
    EXPECT_FALSE(renderer->shadows());
    const Picture bare = sail({0, 0, 0}, 0.5f, "shadow-off");
    EXPECT_LT(around(shaded, under, footprint), around(bare, under, footprint) - 0.01f);

    // A reduced render scale leaves the shadows out even when they are asked for.
    renderer->setRenderScale(0.5f);
    const float reducedBare = around(sail({0, 0, 0}, 0.5f, "shadow-off-scaled"), under, footprint);
    renderer->setShadows(true);
    const float reducedShaded = around(sail({0, 0, 0}, 0.5f, "shadow-on-scaled"), under, footprint);
    EXPECT_NEAR(reducedShaded, reducedBare, 0.005f);
}

}  // namespace
}  // namespace sw::test
