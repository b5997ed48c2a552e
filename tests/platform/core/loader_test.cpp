// Scene data: fields filled by name with defaults kept, references by path, bindings to
// operations, templates with overrides, and whole-file refusal with one clear error.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "probe.h"

namespace sw {
namespace {

using test::Probe;

class Loader : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Probe::registerOnce(); }
    Loader() {
        EngineOptions o;
        o.assets.addRoot(SEAWARD_FIXTURES);
        engine = std::make_unique<Engine>(std::move(o));
    }
    // Builds the text as a scene file; on success the objects join the live scene.
    bool build(const std::string& text) {
        SceneBuilder b(engine->scenes().templates(), "test.json");
        if (!b.parseText(text) || !b.buildAll()) {
            error = b.error();
            return false;
        }
        engine->scene().adopt(b.take());
        return true;
    }
    Probe* probe(const std::string& path) {
        SceneObject* o = engine->scene().findPath(path);
        return o ? o->getComponent<Probe>() : nullptr;
    }
    std::unique_ptr<Engine> engine;
    LoadError error;
};

TEST_F(Loader, FillsFieldsByNameAndKeepsDefaults) {
    ASSERT_TRUE(build(R"({"objects": [{"name": "A", "tag": "Boat", "layer": 4,
        "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Probe", "count": 3, "flag": true, "label": "x",
            "offset": [1, 0, 0], "colour": "#FF000080", "turn": [90, 0, 0], "mode": 1,
            "numbers": [1, 2.5]}]}]})"))
        << error.message();
    Probe* p = probe("A");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 7.5f);  // not in the file: the default stays
    EXPECT_EQ(p->count, 3);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->offset, Vec3(1, 0, 0));
    EXPECT_NEAR(p->colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->mode, test::Mode::Busy);
    EXPECT_EQ(p->numbers, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_NEAR((p->turn * kForward).y, -1.0f, 1e-5f);
    SceneObject& o = p->object();
    EXPECT_EQ(o.tag(), "Boat");
    EXPECT_EQ(o.layer(), 4);
    EXPECT_NEAR(o.transform().forward().x, 1.0f, 1e-5f);
}

TEST_F(Loader, ResolvesReferencesAndBindings) {
    ASSERT_TRUE(build(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "target": "B/C", "peer": "B",
            "targets": ["B", "B/C", null],
            "onPoke": [{"target": "B", "component": "Probe", "op": "Hello"},
                       {"target": "B", "component": "Probe", "op": "Take", "arg": 4},
                       {"target": "B", "component": "Probe", "op": "Named", "arg": "x"},
                       {"target": "B", "component": "Probe", "op": "Level"}]}]},
        {"name": "B", "active": false, "components": [{"type": "Probe"}],
         "children": [{"name": "C"}]}]})"))
        << error.message();
    Probe* a = probe("A");
    Probe* b = probe("B");
    EXPECT_EQ(a->target.get(), engine->scene().findPath("B/C"));
    EXPECT_EQ(a->peer.get(), b);  // references reach inactive objects
    ASSERT_EQ(a->targets.size(), 3u);
    EXPECT_FALSE(a->targets[2]);
    a->onPoke.invoke(0.25f);
    EXPECT_EQ(b->heard, (std::vector<std::string>{"hello", "int 4", "str x", "float 25"}));
}

TEST_F(Loader, TemplatesBuildInTheirOwnScopeAndTakeOverrides) {
    ASSERT_TRUE(build(R"({"objects": [
        {"template": "Buoy", "name": "B1", "position": [5, 0, 0],
         "overrides": [{"path": "Light", "type": "Probe", "label": "red"},
                       {"path": "Light", "position": [0, 3, 0]}]},
        {"name": "Spawner", "components": [{"type": "Probe", "spawn": "Buoy", "target": "B1/Light"}]}]})"))
        << error.message();
    Probe* buoy = probe("B1");
    ASSERT_NE(buoy, nullptr);
    EXPECT_EQ(buoy->target.get(), engine->scene().findPath("B1/Light"));
    EXPECT_EQ(probe("B1/Light")->label, "red");
    EXPECT_EQ(engine->scene().findPath("B1/Light")->transform().position(), Vec3(5, 3, 0));

    // The game copies a template at a position and rotation; the copy is awake at once.
    Probe* spawner = probe("Spawner");
    SceneObject* copy = engine->instantiate(spawner->spawn, {0, 0, 9}, euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Buoy");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->findChild("Light"));
    EXPECT_NEAR(copy->findChild("Light")->transform().position().y, 2.0f, 1e-5f);
}

TEST_F(Loader, CopiesUnderAParentTakeTheWorldPoseAndGoWithTheParent) {
    ASSERT_TRUE(
        build(R"({"objects": [{"name": "Dock", "position": [10, 0, 0], "rotation": [0, 90, 0],
        "components": [{"type": "Probe", "spawn": "Buoy"}]}]})"))
        << error.message();
    SceneObject* dock = engine->scene().findPath("Dock");
    SceneObject* copy =
        engine->instantiate(dock->getComponent<Probe>()->spawn, {0, 0, 5}, kIdentity, dock);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), dock);
    Vec3 p = copy->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_TRUE(copy->activeInHierarchy());
    Ref<SceneObject> ref(copy);
    engine->destroy(*dock);
    engine->frame(0.02f);
    EXPECT_FALSE(ref);
}

struct BadCase {
    const char* what;
    const char* text;
    const char* place;
    const char* problem;
};

class LoaderErrors : public Loader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, RefuseTheWholeFileWithOneClearError) {
    const BadCase& c = GetParam();
    ASSERT_FALSE(build(c.text)) << c.what;
    EXPECT_EQ(error.file, "test.json");
    EXPECT_EQ(error.place, c.place) << error.message();
    EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.message();
    EXPECT_EQ(engine->scene().objectCount(), 0) << "nothing is half loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{"malformed", "{\"objects\": [\n  {\"name\": \"A\",, }]}", "line 2, column 16",
                "malformed JSON"},
        BadCase{"no object list", R"({"things": []})", "things", "unknown key"},
        BadCase{"unknown component",
                R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
                "objects[1].components[0].type", "unknown component type \"Nope\""},
        BadCase{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "bogus": 1}]}]})",
                "objects[0].components[0].bogus", "Probe has no field \"bogus\""},
        BadCase{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
            "objects[0].components[0].speed", "expected a number, got a string"},
        BadCase{
            "wrong element type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "numbers": [1, true]}]}]})",
            "objects[0].components[0].numbers[1]", "expected a number"},
        BadCase{"integer expected",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1.5}]}]})",
                "objects[0].components[0].count", "expected an integer"},
        BadCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Gone"}]}]})",
            "objects[0].components[0].target", "no object at path \"A/Gone\""},
        BadCase{
            "reference to a missing component",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}]})",
            "objects[0].components[0].peer", "object \"B\" has no Probe"},
        BadCase{"unknown operation",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                    "onPoke": [{"target": "A", "component": "Probe", "op": "Fly"}]}]}]})",
                "objects[0].components[0].onPoke[0]", "Probe has no operation \"Fly\""},
        BadCase{"missing argument",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                    "onPoke": [{"target": "A", "component": "Probe", "op": "Take"}]}]}]})",
                "objects[0].components[0].onPoke[0]", "needs an integer"},
        BadCase{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
                "objects[0].colour", "unknown key \"colour\""},
        BadCase{"layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
                "objects[0].layer", "0 … 31"},
        BadCase{"unknown template", R"({"objects": [{"template": "Ghost"}]})",
                "objects[0].template", "no template named \"Ghost\""},
        BadCase{"template that contains itself", R"({"objects": [{"template": "Loop"}]})",
                "objects[0].template", "contains itself"},
        BadCase{
            "override of a missing child",
            R"({"objects": [{"template": "Buoy", "overrides": [{"path": "Mast", "active": false}]}]})",
            "objects[0].overrides[0]", "no object at path \"Mast\""}));

}  // namespace
}  // namespace sw
