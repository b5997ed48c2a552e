// Scene data: fields filled by name with defaults kept, references by path, bindings to
// operations, templates with overrides, and whole-file refusal with one clear error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/json_parse.h"
#include "platform/core/scene_loader.h"
#include "probe.h"

namespace sw {
namespace {

using test::Probe;

// Turns scene text into objects with SceneBuilder and checks either the live result or the one
// error that refused it. The tests go through build(), which moves the objects into the engine's
// scene on success and keeps the LoadError otherwise; probe() then fetches a component to inspect.
// Parameterised suites built on the same fixture check the place and problem of an error, the
// quoting of text taken from the file, and failures inside templates, which are written to a
// temporary folder first. Limits on nesting are tested on both sides.
class Loader : public ::testing::Test {
protected:
    // Runs again for every suite derived from this fixture, so the registration has to bear being
    // repeated. It must come before the first text that names the type "Probe".
    static void SetUpTestSuite() { Probe::registerOnce(); }
    Loader() {
        EngineOptions o;
        // The folder has to be in the options before the engine is made, since they are moved into
        // it.
        o.assets.addRoot(SEAWARD_FIXTURES);
        engine = std::make_unique<Engine>(std::move(o));
    }
    // Builds the text as a scene file; on success the objects join the live scene.
    bool build(const std::string& text) {
        // Templates come from the engine's own store, so one read by an earlier build can be met
        // again by a later one.
        SceneBuilder b(engine->scenes().templates(), "test.json");
        // buildAll() runs only if the text parsed; whichever step fails, its error is read from
        // the builder.
        if (!b.parseText(text) || !b.buildAll()) {
            error = b.error();
            return false;
        }
        // Reached only when everything was built, which is what keeps a refused file from leaving
        // some of its objects in the scene.
        engine->scene().adopt(b.take());
        return true;
    }
    Probe* probe(const std::string& path) {
        // findPath() also reaches inactive objects, which the test with the inactive "B" relies
        // on.
        SceneObject* o = engine->scene().findPath(path);
        // Null stands both for a missing object and for an object without a Probe.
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
    // The last two of the eight hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(p->colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->mode, test::Mode::Busy);
    EXPECT_EQ(p->numbers, (std::vector<float>{1.0f, 2.5f}));
    // A quarter turn about x tips the forward direction straight down, hence y = -1.
    EXPECT_NEAR((p->turn * kForward).y, -1.0f, 1e-5f);
    SceneObject& o = p->object();
    EXPECT_EQ(o.tag(), "Boat");
    EXPECT_EQ(o.layer(), 4);
    // The object's own 90 degrees about y swing its forward direction to +x.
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
    // A null in the list keeps its slot as an empty reference, so the size stays 3 and later
    // entries would not shift.
    EXPECT_FALSE(a->targets[2]);
    // The bindings run in the order of the file, though B is inactive. Take and Named deliver the
    // argument written there; the 0.25 given here shows up only through Level, which B hears as
    // "float 25".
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
    // A reference made inside the template leads to the Light of this copy, so paths in a template
    // are resolved from the copy and not from the scene.
    EXPECT_EQ(buoy->target.get(), engine->scene().findPath("B1/Light"));
    EXPECT_EQ(probe("B1/Light")->label, "red");
    // The overriding position is local to the copy: (0, 3, 0) under a root at (5, 0, 0) gives (5,
    // 3, 0).
    EXPECT_EQ(engine->scene().findPath("B1/Light")->transform().position(), Vec3(5, 3, 0));

    // The game copies a template at a position and rotation; the copy is awake at once.
    Probe* spawner = probe("Spawner");
    SceneObject* copy = engine->instantiate(spawner->spawn, {0, 0, 9}, euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Buoy");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->findChild("Light"));
    // The height is 2 and not 3, so the override given to B1 changed that copy alone and left the
    // template as it was. The turn about y does not affect the height.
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
    // Only the dock is destroyed; the handle to the copy going empty shows that children go with
    // their parent.
    engine->destroy(*dock);
    engine->frame(0.02f);
    EXPECT_FALSE(ref);
}

// An object entry holding `depth` objects nested one in the next, itself included; the deepest
// is `innermost`.
std::string nestedObject(int depth, const std::string& innermost = R"({"name": "N"})") {
    std::string text;
    // Adds depth - 1 wrappers, and the innermost object is the last level: depth 3 gives N, N,
    // innermost, while depth 1 gives the innermost alone.
    for (int i = 1; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    text += innermost;
    // Each wrapper opened an object and its list of children, so each needs both closed, the list
    // first.
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text;
}

std::string nestedChildren(int depth) {
    return R"({"objects": [)" + nestedObject(depth) + "]}";
}

std::string nestedLists(int depth) {
    // For depth 2 this is "[[]]". It is valid JSON, so nothing but the depth can be the reason to
    // refuse it.
    return std::string(depth, '[') + std::string(depth, ']');
}

// The place of the deepest object of nestedChildren(depth).
std::string nestedPlace(int depth) {
    std::string place = "objects[0]";
    // Has to count as nestedObject() does: depth 1 is "objects[0]" and depth 3 is
    // "objects[0].children[0].children[0]".
    for (int i = 1; i < depth; ++i)
        place += ".children[0]";
    return place;
}

TEST_F(Loader, ObjectsNestUpToTheLimit) {
    ASSERT_TRUE(build(nestedChildren(kMaxObjectNesting))) << error.message();
    // The chain has one object on each level, so the count equals the depth, and a depth of
    // exactly the limit is accepted.
    EXPECT_EQ(engine->scene().objectCount(), kMaxObjectNesting);
}

// A text that must be refused, with the error expected for it. The place has to match in full, the
// problem only needs to contain the given words, so its wording may grow around them.
struct BadCase {
    std::string what;
    std::string text;
    std::string place;
    std::string problem;
    // GoogleTest finds this through the argument's type and prints the short label. Without it the
    // output would try to show the whole value, and some of the texts run to hundreds of thousands
    // of characters.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

class LoaderErrors : public Loader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, RefuseTheWholeFileWithOneClearError) {
    const BadCase& c = GetParam();
    ASSERT_FALSE(build(c.text)) << c.what;
    EXPECT_EQ(error.file, "test.json");
    // An empty expected place is checked as well: errors about nesting too deep for the parser
    // name no place at all.
    EXPECT_EQ(error.place, c.place) << error.message();
    EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.message();
    // Some texts hold a good object beside the bad one, such as "A" before the unknown component
    // in "B"; the good one must not reach the scene either.
    EXPECT_EQ(engine->scene().objectCount(), 0) << "nothing is half loaded";
}

// Parse errors are placed by line and column, later ones by path. In "[1e400]" column 6 is the
// last digit of the number. 1e400 is too large for a double, so the parser refuses it, while -1e39
// fits a double but not a float (at most about 3.4e38) and is refused at its field. The 25,000
// nested children hit the parser's limit first; one object past the object limit still parses and
// is refused at the deepest object.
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
            "objects[0].overrides[0]", "no object at path \"Mast\""},
        BadCase{"number beyond the double range alone", "[1e400]", "line 1, column 6",
                "malformed JSON: number overflow parsing \"1e400\""},
        BadCase{"number beyond the double range in a field",
                R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})", "line 1, column 45",
                "number overflow parsing \"1e400\""},
        BadCase{"number beyond the float range",
                R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
                "objects[0].position[1]", "number out of range"},
        BadCase{
            "number beyond the float range in a component",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": 1e300}]}]})",
            "objects[0].components[0].speed", "number out of range"},
        BadCase{"lists nested past the parser's limit", nestedLists(100000), "",
                "nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"},
        BadCase{"25,000 nested children", nestedChildren(25000), "",
                "nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"},
        BadCase{"objects nested one past the limit", nestedChildren(kMaxObjectNesting + 1),
                nestedPlace(kMaxObjectNesting + 1),
                "objects nest deeper than " + std::to_string(kMaxObjectNesting) + " levels"}));

// Text from the file reaches an error quoted, on one short line, whatever it holds.
struct EchoCase {
    std::string what;
    std::string text;
    std::string shown;  // a part of the message
    // Keeps the printed parameter to its label, as several texts hold a megabyte of one character.
    friend void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.what; }
};

class LoaderEchoes : public Loader, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(LoaderEchoes, QuoteTextFromTheFileOnOneShortLine) {
    const EchoCase& c = GetParam();
    ASSERT_FALSE(build(c.text)) << c.what;
    std::string message = error.message();
    EXPECT_NE(message.find(c.shown), std::string::npos) << message;
    // A message can quote the same long text twice, once in the place and once in the problem. Two
    // cuts of 120 characters and the words around them fit in 400; a single uncut text would not.
    EXPECT_LT(message.size(), 400u) << message.substr(0, 400);
    // Only printable ASCII may pass. A byte above 0x7f fails whether char is signed or not: it is
    // either negative, so below the space, or beyond the upper bound.
    for (char ch : message)
        ASSERT_TRUE(ch >= ' ' && ch < 0x7f) << "a raw byte " << int(ch) << " in " << message;
}

// 1,048,576 characters, far more than any message may show.
const std::string kLong(1 << 20, 'x');
// The form a cut text takes: its first 120 characters in quotes, then three dots outside the
// closing quote, which tell it from a text that really ends there.
const std::string kLongShown = "\"" + std::string(120, 'x') + "\"...";

// The cut counts characters before they are escaped. In the text broken by a control character,
// the opening quote is the first of the 120 and is shown as \", so 119 x follow; in the long
// number it is the digit 1 with 119 zeros. A newline in a key appears as the two characters \n in
// both the place and the problem, and the escape character as \x1b.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderEchoes,
    ::testing::Values(
        EchoCase{"a key holding a newline and a terminal escape",
                 R"({"objects": [{"name": "A", "co\nl\u001b[2J": 1}]})",
                 R"(at objects[0]."co\nl\x1b[2J": unknown key "co\nl\x1b[2J")"},
        EchoCase{"a top-level key holding a newline", R"({"a\nb": 1, "objects": []})",
                 R"(at "a\nb": unknown key "a\nb")"},
        EchoCase{"a name holding a newline",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "peer": "B\nC"}]},
                                 {"name": "B\nC"}]})",
                 R"(object "B\nC" has no Probe)"},
        EchoCase{"a long component type",
                 R"({"objects": [{"name": "A", "components": [{"type": ")" + kLong + R"("}]}]})",
                 "unknown component type " + kLongShown},
        EchoCase{"a long field name",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", ")" + kLong +
                     R"(": 1}]}]})",
                 "Probe has no field " + kLongShown},
        EchoCase{"a long unknown key", R"({"objects": [{"name": "A", ")" + kLong + R"(": 1}]})",
                 "objects[0]." + kLongShown + ": unknown key " + kLongShown},
        EchoCase{"a long path",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                    "target": ")" +
                     kLong + R"("}]}]})",
                 "no object at path " + kLongShown},
        EchoCase{"a long string broken by a raw control character",
                 R"({"objects": [")" + kLong + "\x01" + R"("]})",
                 R"(last read: "\")" + std::string(119, 'x') + "\"..."},
        EchoCase{"a long number beyond the double range", "[1" + std::string(1 << 20, '0') + "]",
                 "number overflow parsing \"1" + std::string(119, '0') + "\"..."},
        EchoCase{
            "a colour holding a newline",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": "#12\n"}]}]})",
            R"(got "#12\n")"},
        EchoCase{"a template name holding a newline", R"({"objects": [{"template": "a\nb"}]})",
                 R"(no template named "a\nb")"},
        EchoCase{"a binding naming an unknown operation",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                    "onPoke": [{"target": "A", "component": "Probe", "op": "F\ty"}]}]}]})",
                 R"(Probe has no operation "F\ty")"}));

// Templates written for the test into a folder of their own, beside the shared fixtures.
class LoaderTemplateFiles : public Loader {
protected:
    LoaderTemplateFiles() {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir =
            std::filesystem::temp_directory_path() / ("seaward-loader-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "prefabs");
        EngineOptions o;
        o.assets.addRoot(SEAWARD_FIXTURES);
        // Both roots are needed: templates named by a scene may come from the shared fixtures or
        // from this folder.
        o.assets.addRoot(dir);
        // Replaces the engine made by the base constructor, which knows only the fixtures. No
        // scene has been built yet, so nothing is lost with it.
        engine = std::make_unique<Engine>(std::move(o));
    }
    ~LoaderTemplateFiles() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the template is complete on
        // disk before a build reads it. The file name without its extension is the name that
        // scenes use.
        std::ofstream(dir / "prefabs" / (name + ".json"), std::ios::binary) << text;
    }
    // Templates T0, T1, ... Tn, each naming the next in a field; the last names none.
    void writeChain(size_t n) {
        // Writes the n templates that name a successor; with the last one below that makes n + 1
        // files. For n = 2, T0 names T1 and T1 names T2.
        for (size_t i = 0; i < n; ++i)
            write("T" + std::to_string(i),
                  R"({"object": {"name": "T", "components": [{"type": "Probe", "spawn": "T)" +
                      std::to_string(i + 1) + R"("}]}})");
        // Ends the chain. Without it the last link would name a template that does not exist, and
        // the build would fail for that reason instead.
        write("T" + std::to_string(n), R"({"object": {"name": "T"}})");
    }

    std::filesystem::path dir;
};

TEST_F(LoaderTemplateFiles, TemplatesNestUpToTheLimit) {
    // One less than the limit, because the chain has one template more than its argument: T0 up to
    // T(limit - 1) are exactly as many as allowed. Being named in a field is enough to count as
    // nested, even though no copy is made.
    writeChain(kMaxTemplateNesting - 1);
    EXPECT_TRUE(build(R"({"objects": [{"template": "T0"}]})")) << error.message();
}

// One faulty template and words its error must contain. The place is not part of the case, since
// it is the same for all: the entry in the scene that names the template.
struct TemplateCase {
    std::string what;
    std::string templateText;  // written as "Bad"
    std::string problem;
    friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.what; }
};

class LoaderTemplateErrors : public LoaderTemplateFiles,
                             public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(LoaderTemplateErrors, RefuseTheSceneThatNamesThem) {
    const TemplateCase& c = GetParam();
    // Must come before build(). The engine already exists at this point, so the template is read
    // when a scene names it and not when the engine starts.
    write("Bad", c.templateText);
    ASSERT_FALSE(build(R"({"objects": [{"name": "A"}, {"template": "Bad"}]})")) << c.what;
    // The place points into the scene file, at the second object. The template's own file and what
    // is wrong in it are told in the problem, as the next two checks require.
    EXPECT_EQ(error.place, "objects[1].template") << error.message();
    EXPECT_NE(error.problem.find("Bad.json"), std::string::npos) << error.message();
    EXPECT_NE(error.problem.find(c.problem), std::string::npos) << error.message();
    // Object "A" is sound and stands before the faulty entry, yet it must not be in the scene.
    EXPECT_EQ(engine->scene().objectCount(), 0) << "nothing is half loaded";
}

// In the third case "B" is itself a level, so a full chain of kMaxObjectNesting objects below it
// goes exactly one past the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderTemplateErrors,
    ::testing::Values(
        TemplateCase{"a number beyond the double range",
                     R"({"object": {"name": "B", "position": [1e400, 0, 0]}})",
                     "number overflow parsing \"1e400\""},
        TemplateCase{"lists nested past the parser's limit",
                     R"({"object": {"name": "B", "components": [{"type": "Probe", "numbers": )" +
                         nestedLists(100000) + "}]}}",
                     "nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"},
        TemplateCase{
            "objects nested past the limit",
            R"({"object": {"name": "B", "children": [)" + nestedObject(kMaxObjectNesting) + "]}}",
            "objects nest deeper than " + std::to_string(kMaxObjectNesting) + " levels"},
        TemplateCase{"a key holding a newline", R"({"object": {"name": "B"}, "x\ny": 1})",
                     R"(at "x\ny": unknown key "x\ny")"}));

TEST_F(LoaderTemplateFiles, TemplatesNestedPastTheLimitAreRefused) {
    // One link more than in the test at the limit: T0 up to T(limit) are one template too many.
    writeChain(kMaxTemplateNesting);
    ASSERT_FALSE(build(R"({"objects": [{"template": "T0"}]})"));
    // The failure lies at the far end of the chain, but the place names the scene's entry that led
    // there.
    EXPECT_EQ(error.place, "objects[0].template");
    EXPECT_NE(error.problem.find("templates nest deeper than " +
                                 std::to_string(kMaxTemplateNesting) + " levels"),
              std::string::npos)
        << error.message();
}

// A scene's objects and those of the templates it copies nest together.
TEST_F(LoaderTemplateFiles, ObjectsNestAcrossTemplatesUpToTheLimit) {
    // The sums below need an even limit: with an odd one, half + 2 would only just reach the limit
    // and not pass it.
    const int half = kMaxObjectNesting / 2;
    // Puts the template entry at the given depth as the innermost object, under depth - 1 plain
    // ones.
    auto scene = [&](int depth, const std::string& name) {
        return R"({"objects": [)" + nestedObject(depth, R"({"template": ")" + name + R"("})") +
               "]}";
    };
    // The copy's root is the scene's object at `depth`.
    write("Tower", R"({"object": )" + nestedObject(half) + "}");
    // The same content under a second name that no build has used yet, so its first reading
    // happens in the loop below, already too deep.
    write("Tower2", R"({"object": )" + nestedObject(half) + "}");
    // With a limit of 10, half is 5: the copy's root is at level 6 and its five levels end at 10,
    // which is allowed. This build also leaves "Tower" read.
    EXPECT_TRUE(build(scene(half + 1, "Tower"))) << error.message();
    // Past the limit, whether the template was read before or is read there.
    for (const char* name : {"Tower", "Tower2"}) {
        // One level deeper: with the same numbers the root is at 7 and the deepest object at 11.
        // Both ways of getting the template have to add its depth to that of the scene.
        EXPECT_FALSE(build(scene(half + 2, name))) << name;
        EXPECT_NE(error.problem.find("objects nest deeper"), std::string::npos) << error.message();
    }
}

}  // namespace
}  // namespace sw
