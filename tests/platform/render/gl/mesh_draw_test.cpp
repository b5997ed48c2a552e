// Drawing mesh assets: each primitive in its own colour, emissive parts glowing, the asset's left
// on the engine's left, the renderer's material tinting the file's colours, every mesh sent to
// the GPU once however many objects draw it, and small ones on screen drawn with fewer triangles.
#include "platform/render/gl/gl_test_support.h"

#include <cmath>

#include "platform/render/mesh_asset.h"

namespace sw::test {
namespace {

bool reddish(Vec3 c) {
    return c.r > 0.2f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}

bool glowingGreen(Vec3 c) {
    return c.g > 0.8f && c.g > 2.0f * c.r && c.g > 2.0f * c.b;
}

// The fixture TwoTone: a dark red hull box (−1 … 1, 0 … 1, −2 … 2) with a green lamp that glows,
// on the asset's left (the engine's −x) near the bow, at 1 … 1.5 high.
class MeshDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        useFixtures();
    }
    void useFixtures() { engine->assets().addRoot(SEAWARD_FIXTURES); }
    MeshRenderer& tug(Vec3 position = Vec3(0.0f)) {
        SceneObject& o = engine->scene().create("Tug");
        o.transform().setPosition(position);
        auto& r = o.addComponent<MeshRenderer>();
        std::string error;
        r.setMesh(engine->service<MeshLibrary>().get("TwoTone", error));
        EXPECT_TRUE(r.mesh()) << error;
        return r;
    }
    // From behind and above the stern, looking along the hull toward the bow.
    Camera& sternCamera() { return camera({0, 3.5f, -7}, {0, 0.8f, 0.5f}); }
};

// A red ball of radius 1 with 48 × 96 flat quads: fine enough for a coarser copy to pay.
std::shared_ptr<const MeshAsset> fineBall() {
    auto mesh = std::make_shared<MeshAsset>();
    MeshPrimitive& p = mesh->primitives.emplace_back();
    const int rings = 48;
    const int segments = 96;
    auto point = [&](int ring, int segment) {
        if (ring == 0 || ring == rings)
            return Vec3(0.0f, ring == 0 ? 1.0f : -1.0f, 0.0f);
        float polar = 3.14159265f * static_cast<float>(ring) / rings;
        float around = 6.2831853f * static_cast<float>(segment % segments) / segments;
        return Vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                    std::sin(polar) * std::sin(around));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            auto base = static_cast<uint32_t>(p.positions.size());
            for (Vec3 c : {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)}) {
                p.positions.push_back(c);
                p.normals.push_back(c);
                p.colors.push_back({0.9f, 0.1f, 0.1f, 1.0f});
            }
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                p.indices.push_back(base + i);
        }
    mesh->finish();
    return mesh;
}

TEST_F(MeshDraw, ABallFewPixelsAcrossIsDrawnWithFewerTrianglesAndTheSameColour) {
    std::shared_ptr<const MeshAsset> ball = fineBall();
    const int full = static_cast<int>(ball->triangleCount());
    // The ball's radius on screen is 100 pixels × 1.73 / distance.
    struct Case {
        float distance;
        float mostShare;  // of the full mesh's triangles; 1 for all of them
    };
    for (Case c : {Case{4.0f, 1.0f}, Case{20.0f, 0.9f}, Case{45.0f, 0.5f}, Case{120.0f, 0.1f}}) {
        freshScene();
        Camera& cam = camera({0, 0, -c.distance}, {0, 0, 0});
        SceneObject& o = engine->scene().create("Ball");
        auto& r = o.addComponent<MeshRenderer>();
        r.setMesh(ball);
        Picture p = draw("mesh-ball-" + std::to_string(static_cast<int>(c.distance)));
        int drawn = renderer->stats().meshTriangles;
        if (c.mostShare < 1.0f) {
            EXPECT_LT(drawn, c.mostShare * full) << c.distance << " m";
            EXPECT_GT(drawn, 0) << c.distance << " m";
        } else {
            EXPECT_EQ(drawn, full) << c.distance << " m";
        }
        EXPECT_TRUE(reddish(p.at(cam.worldToScreenPoint({0, 0, 0})))) << c.distance << " m";
    }
}

TEST_F(MeshDraw, EachPrimitiveInItsOwnColourAndTheLampOnTheLeft) {
    Camera& cam = sternCamera();
    tug();
    Picture p = draw("mesh-two-tone");
    Vec3 stern = cam.worldToScreenPoint({0.4f, 0.5f, -2.0f});
    Vec3 lamp = cam.worldToScreenPoint({-0.5f, 1.5f, 1.25f});
    Vec3 otherSide = cam.worldToScreenPoint({0.5f, 1.5f, 1.25f});
    EXPECT_TRUE(reddish(p.at(stern))) << "stern " << p.at(stern).r << " " << p.at(stern).g;
    EXPECT_TRUE(glowingGreen(p.at(lamp))) << "lamp " << p.at(lamp).r << " " << p.at(lamp).g;
    EXPECT_LT(lamp.x, kWidth / 2.0f);  // the engine's left is the picture's left
    EXPECT_FALSE(glowingGreen(p.at(otherSide)));
}

TEST_F(MeshDraw, TheMaterialTintsTheFilesColoursAndItsGlowStays) {
    Camera& cam = sternCamera();
    MeshRenderer& r = tug();
    Vec3 stern = cam.worldToScreenPoint({0.4f, 0.5f, -2.0f});
    Vec3 lamp = cam.worldToScreenPoint({-0.5f, 1.5f, 1.25f});
    Vec3 asAuthored = draw("mesh-white-tint").at(stern);
    // Half grey halves the colour the light brings out (the sun's highlight aside).
    r.material().color = {0.5f, 0.5f, 0.5f, 1.0f};
    Vec3 halved = draw("mesh-grey-tint").at(stern);
    EXPECT_LT(halved.r, asAuthored.r * 0.75f);
    EXPECT_GT(halved.r, asAuthored.r * 0.3f);
    // Blue over red leaves no red, but the lamp's own glow still shows.
    r.material().color = {0.0f, 0.0f, 1.0f, 1.0f};
    Picture blue = draw("mesh-blue-tint");
    EXPECT_FALSE(reddish(blue.at(stern)));
    EXPECT_TRUE(glowingGreen(blue.at(lamp)));
}

TEST_F(MeshDraw, AMeshGoesToTheGpuOnceAndLeavesWithItsLastHolder) {
    camera({0, 20, -30}, {0, 0, 0});
    for (int i = 0; i < 5; ++i)
        tug({-8.0f + 4.0f * i, 0, 0});
    draw("mesh-fleet");
    EXPECT_EQ(renderer->stats().meshesDrawn, 5);
    EXPECT_EQ(renderer->stats().meshAssets, 1);
    draw("mesh-fleet-again");
    EXPECT_EQ(renderer->stats().meshAssets, 1);
    // A new engine: the old one's meshes are gone, and so are their buffers.
    freshScene();
    camera({0, 20, -30}, {0, 0, 0});
    draw("mesh-none");
    EXPECT_EQ(renderer->stats().meshAssets, 0);
}

}  // namespace
}  // namespace sw::test
