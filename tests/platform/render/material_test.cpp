// Renderers and materials as scene data: shapes by name, a material of its own or one shared by
// name (what one user changes, all see), named float properties, and clear refusals.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "support/scene_text.h"

namespace sw {
namespace {

// Each test gets its own engine and error, so nothing built in one test is left for the next.
class RenderScene : public ::testing::Test {
protected:
    // Component types have to be registered before scene text can name them, and once is enough
    // for the whole suite.
    static void SetUpTestSuite() { registerPlatformTypes(); }
    bool build(const std::string& text) { return test::buildSceneText(engine, text, error); }
    // The path is dereferenced unchecked, so call this only after a build that is known to have
    // made the object.
    MeshRenderer* renderer(const std::string& path) {
        return engine.scene().findPath(path)->getComponent<MeshRenderer>();
    }
    Engine engine;
    LoadError error;
};

TEST_F(RenderScene, MaterialsAreOwnOrSharedByName) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "Bar", "components": [{"type": "MeshRenderer", "shape": "plane",
            "material": {"name": "ProgressBar", "color": "#20C040", "floats": {"_Progress": 0.25}}}]},
        {"name": "Copy", "components": [{"type": "MeshRenderer", "material": "ProgressBar"}]},
        {"name": "Rock", "components": [{"type": "MeshRenderer", "shape": "sphere",
            "material": {"color": "#808080", "emission": "#100000", "renderQueue": 2450}}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer"}]}]})"))
        << error.message();
    MeshRenderer* bar = renderer("Bar");
    EXPECT_EQ(bar->shape(), PrimitiveShape::Plane);
    // The same material, not an equal copy: the write through the library below has to reach both.
    EXPECT_EQ(renderer("Copy")->sharedMaterial(), bar->sharedMaterial());
    // Colours stay as written, with no conversion to linear: 0xC0 is 192, and 192 / 255 is about
    // 0.753.
    EXPECT_NEAR(renderer("Copy")->material().color.g, 0xC0 / 255.0f, 1e-6f);
    EXPECT_EQ(renderer("Copy")->material().getFloat("_Progress"), 0.25f);
    // What the loading screen does: the bar's fill, through the shared material.
    engine.service<MaterialLibrary>().named("ProgressBar")->setFloat("_Progress", 0.8f);
    EXPECT_EQ(bar->material().getFloat("_Progress"), 0.8f);

    MeshRenderer* rock = renderer("Rock");
    EXPECT_EQ(rock->material().renderQueue, 2450);
    EXPECT_NEAR(rock->material().emission.r, 0x10 / 255.0f, 1e-6f);
    EXPECT_FALSE(rock->material().hasFloat("_Progress"));
    // A float that was never set reads as 0, so only hasFloat tells a missing one from a stored
    // zero.
    EXPECT_EQ(rock->material().getFloat("_Progress"), 0.0f);
    rock->material().renderQueue = 3000;  // its own: nobody else changes
    EXPECT_EQ(renderer("Plain")->material().renderQueue, Material::kGeometryQueue);
    EXPECT_EQ(renderer("Plain")->shape(), PrimitiveShape::Box);
}

TEST_F(RenderScene, BadRendererDataIsRefusedWithItsPlace) {
    struct Case {
        const char* text;
        const char* place;
        const char* problem;
    };
    // The place goes as deep as the fault can be pinned: to the shape key, to the material holding
    // an unknown key, or to one named float.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "shape": "torus"}]}]})",
         "objects[0].components[0].shape", "unknown shape \"torus\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
             "material": {"colour": "#FFFFFF"}}]}]})",
         "objects[0].components[0].material", "unknown key \"colour\" in a material"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
             "material": {"floats": {"_Progress": "full"}}}]}]})",
         "objects[0].components[0].material.floats._Progress", "expected a number"},
    };
    for (const auto& c : cases) {
        // All cases share one engine and one error, so each refusal must replace what the previous
        // one reported.
        EXPECT_FALSE(build(c.text)) << c.place;
        EXPECT_EQ(error.place, c.place);
        EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.problem;
    }
    // Object "A" is well formed in every case, yet a refused build leaves nothing of it in the
    // scene.
    EXPECT_EQ(engine.scene().objectCount(), 0);
}

TEST_F(RenderScene, AuthoredCameraValuesKeepTheirRules) {
    // Numbers out of range do not refuse the scene, unlike the wrong keys and types above; they
    // are brought into range.
    ASSERT_TRUE(build(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera",
        "fieldOfView": 400, "nearClipPlane": 0, "farClipPlane": 800,
        "layerCullDistances": [0, 0, 0, 0, 0, 0, 0, 0, 200, 200, 200, 200]}]}]})"))
        << error.message();
    Camera* cam = engine.scene().findPath("Cam")->getComponent<Camera>();
    // 400 comes down to 179 and a near plane of 0 goes up to 0.01, while 800 is kept.
    EXPECT_EQ(cam->fieldOfView(), 179.0f);
    EXPECT_EQ(cam->nearClipPlane(), 0.01f);
    EXPECT_EQ(cam->farClipPlane(), 800.0f);
    // The text lists twelve distances, indices 0 to 11. Index 11 has its own 200; index 12 has
    // none and falls back to the far plane, 800.
    EXPECT_EQ(cam->drawDistance(11), 200.0f);
    EXPECT_EQ(cam->drawDistance(12), 800.0f);
    // The short list is filled up to 32 entries.
    EXPECT_EQ(cam->layerCullDistances().size(), 32u);
}

}  // namespace
}  // namespace sw
