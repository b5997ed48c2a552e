// Mesh assets named by scene data: a mesh renderer draws the asset instead of its shape, its
// bounds (and so what cameras see) come from the mesh, each file is read once per engine, and a
// mesh that cannot be had refuses the scene with one line naming it, as a bad scene is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/renderer.h"
#include "support/scene_text.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// An engine over the test fixtures (meshes/TwoTone.glb) and a folder of the test's own, for
// scenes and meshes it writes.
class MeshScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerPlatformTypes(); }
    MeshScene() {
        own = fs::temp_directory_path() / ("seaward-meshes-" + std::to_string(getpid()));
        fs::create_directories(own / "meshes");
        fs::create_directories(own / "scenes");
        EngineOptions o;
        o.assets.addRoot(SEAWARD_FIXTURES);
        o.assets.addRoot(own);
        engine = std::make_unique<Engine>(std::move(o));
    }
    ~MeshScene() override {
        engine.reset();
        fs::remove_all(own);
    }
    void writeFile(const fs::path& relative, const std::string& text) {
        std::ofstream(own / relative, std::ios::binary) << text;
    }
    bool build(const std::string& text) { return test::buildSceneText(*engine, text, error); }
    static std::string withMesh(const std::string& mesh) {
        return R"({"objects": [{"name": "Tug", "components": [
            {"type": "MeshRenderer", "mesh": )" +
               mesh + "}]}]}";
    }
    MeshRenderer& renderer(const std::string& path) {
        return *engine->scene().findPath(path)->getComponent<MeshRenderer>();
    }

    fs::path own;
    std::unique_ptr<Engine> engine;
    LoadError error;
};

TEST_F(MeshScene, ARendererNamingAMeshDrawsItWithItsBounds) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "Tug", "scale": [2, 2, 2], "components": [
            {"type": "MeshRenderer", "mesh": "TwoTone", "shape": "sphere",
             "material": {"color": "#FFFFFF"}}]},
        {"name": "Other", "components": [{"type": "MeshRenderer", "mesh": "TwoTone"}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer"}]}]})"))
        << error.message();
    MeshRenderer& tug = renderer("Tug");
    ASSERT_TRUE(tug.mesh());
    EXPECT_EQ(tug.mesh()->primitives.size(), 2u);
    EXPECT_NEAR(tug.worldBounds().radius, 2.0f * std::sqrt(6.0f), 1e-4f);
    // One file, read once, shared by everything that names it.
    EXPECT_EQ(renderer("Other").mesh(), tug.mesh());
    // The shapes stay for simple things.
    EXPECT_FALSE(renderer("Crate").mesh());
    EXPECT_NEAR(renderer("Crate").worldBounds().radius, std::sqrt(0.75f), 1e-6f);
}

TEST_F(MeshScene, CamerasSeeAMeshByItsOwnBounds) {
    SceneObject& cam = engine->scene().create("Camera");
    cam.addComponent<Camera>().setFarClipPlane(100);
    // Far enough to the side that a unit box's sphere stays out of view, while the mesh's
    // (radius √6) reaches in.
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "Tug", "position": [12.4, 0, 10], "components": [
            {"type": "MeshRenderer", "mesh": "TwoTone"}]},
        {"name": "Crate", "position": [12.4, 0, 10], "components": [
            {"type": "MeshRenderer"}]}]})"))
        << error.message();
    EXPECT_TRUE(renderer("Tug").isVisible());
    EXPECT_FALSE(renderer("Crate").isVisible());
}

TEST_F(MeshScene, AMeshThatCannotBeHadRefusesTheScene) {
    writeFile("meshes/Broken.glb", "not a mesh at all");
    struct Case {
        const char* mesh;
        const char* problem;
    };
    const Case cases[] = {
        {R"("Nowhere")", "no mesh named \"Nowhere\" (meshes/Nowhere.glb) among the assets"},
        {R"("../scenes/Spy")", "\"../scenes/Spy\" is not a mesh name"},
        {R"("Two\nLines")", "\"Two\\nLines\" is not a mesh name"},
        {R"("Broken")", "meshes/Broken.glb: not a readable glTF 2.0 binary file"},
        {"7", "expected a mesh name, got an integer"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(build(withMesh(c.mesh))) << c.mesh;
        std::string line = error.message();
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_NE(line.find("objects[0].components[0].mesh"), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
    EXPECT_TRUE(engine->scene().roots().empty());

    // Loading by name: refused at once with one log line, and the scene stays as it was.
    writeFile("scenes/BrokenMeshes.json", withMesh(R"("Broken")"));
    LogCapture log;
    EXPECT_FALSE(engine->scenes().loadScene("BrokenMeshes"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Scene load refused: ", 0), 0u) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find((own / "meshes" / "Broken.glb").string()), std::string::npos)
        << log.lines()[0];
}

TEST_F(MeshScene, TheSourceAssetsComeBeforeWhatTheBuildGenerated) {
    // The fixtures root is first: its TwoTone wins over one of the same name further on.
    writeFile("meshes/TwoTone.glb", "never read");
    std::string why;
    auto mesh = engine->service<MeshLibrary>().get("TwoTone", why);
    ASSERT_TRUE(mesh) << why;
    EXPECT_EQ(fs::path(mesh->file), fs::path(SEAWARD_FIXTURES) / "meshes" / "TwoTone.glb");
}

}  // namespace
}  // namespace sw
