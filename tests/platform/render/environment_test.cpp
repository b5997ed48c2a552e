// The scene's light and air: what an Environment's values become for the renderer, how a scene
// authors them, which Environment is the scene's, and the camera's sky where there is none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_object.h"
#include "platform/platform_types.h"
#include "platform/render/environment.h"
#include "support/scene_text.h"

namespace sw {
namespace {

// The whole vector's error is judged, not each component: the two points must lie less than the
// tolerance apart. A NaN in either vector makes the comparison false, so it fails as well. A
// failure is recorded without ending the test.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// With no Environment the zenith takes this colour as it is, and
// OneLeftAtItsDefaultsLooksLikeASceneWithout expects an untouched Environment to match that within
// 1e-3. Changing it here therefore means changing the Environment's default sky too.
const Vec3 kBackground{0.19f, 0.30f, 0.47f};  // a camera's own background colour

class EnvironmentTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first fixture and its engine are made. The scene texts below
    // name their component by the type string "Environment", so the types have to be registered
    // before any text is built.
    static void SetUpTestSuite() { registerPlatformTypes(); }

    // A new engine, the old one gone first so that it is never left as the current one.
    void freshEngine() {
        // Assignment alone would construct the new engine first and destroy the old one
        // afterwards. References from place() or built() into the old engine are dead after this.
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    // The default name is the one build() gives its object too, so a test that mixes the two
    // should pass a name of its own.
    Environment& place(const std::string& name = "Air") {
        return engine->scene().create(name).addComponent<Environment>();
    }
    // The argument is pasted between the brackets of the components array, so it must be one JSON
    // component object, or several parted by commas. The object is named "Air", which is where
    // built() looks.
    bool build(const std::string& components) {
        LoadError refusal;
        if (test::buildSceneText(
                *engine, R"({"objects": [{"name": "Air", "components": [)" + components + "]}]}",
                refusal))
            return true;
        // Set only on a refusal. A later success leaves the old text in place, so the message has
        // a meaning only right after build() returned false.
        error = refusal.message();
        return false;
    }
    // Neither the lookup nor the component is checked for null, so this may be called only after
    // build() returned true on the current engine. The tests assert that first.
    const Environment& built() {
        return *engine->scene().findPath("Air")->getComponent<Environment>();
    }

    // GoogleTest makes a new fixture object for each test, so every test starts with its own empty
    // engine.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::string error;
};

TEST_F(EnvironmentTest, ItsValuesBecomeTheLightAndTheSky) {
    struct Case {
        const char* what;
        std::function<void(Environment&)> set;
        std::function<void(const SceneLook&)> check;
    };
    // Each case changes only the fields it is about; the rest keep an Environment's defaults. The
    // checks read the finished SceneLook, not the Environment.
    const Case cases[] = {
        {"a sun overhead", [](Environment& e) { e.sunElevation = 90; },
         [](const SceneLook& l) {
             // Straight up, the horizontal part has length cos 90° = 0, so the azimuth does not
             // matter and the case leaves it alone.
             expectNear(l.lighting.towardSun, {0, 1, 0}, "toward");
         }},
        {"a sun on the horizon due north (+z)",
         [](Environment& e) {
             e.sunElevation = 0;
             e.sunAzimuth = 0;
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.towardSun, {0, 0, 1}, "toward");
         }},
        {"a sun on the horizon due east (+x)",
         [](Environment& e) {
             e.sunElevation = 0;
             e.sunAzimuth = 90;
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.towardSun, {1, 0, 0}, "toward");
         }},
        {"a sun 30 degrees up in the south",
         [](Environment& e) {
             e.sunElevation = 30;
             e.sunAzimuth = 180;
         },
         [](const SceneLook& l) {
             // Elevation gives the height, sin 30° = 0.5, and leaves cos 30° = 0.866 for the
             // horizontal part. Azimuth turns from +z towards +x, so 180 degrees puts all of that
             // on -z.
             expectNear(l.lighting.towardSun, {0, 0.5f, -0.8660254f}, "toward");
         }},
        {"the sun's colour times its intensity",
         [](Environment& e) {
             e.sunColor = {1.0f, 0.5f, 0.25f, 1.0f};
             e.sunIntensity = 0.8f;
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.sunColor, {0.8f, 0.4f, 0.2f}, "sun");
         }},
        {"an ambient strength lights in the horizon's colour",
         [](Environment& e) {
             e.horizonColor = {0.8f, 0.6f, 0.4f, 1.0f};
             // The flag false means that the strength counts and the vector is ignored: 0.5 times
             // the horizon's (0.8, 0.6, 0.4) gives (0.4, 0.3, 0.2).
             e.ambient = AmbientLight{0.5f, false, Vec3(0.0f)};
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.ambient, {0.4f, 0.3f, 0.2f}, "ambient");
         }},
        {"an ambient colour lights as it is",
         [](Environment& e) {
             // The strength of 0.5 is a decoy: with a colour of its own the ambient light must
             // come out as 0.1, 0.2, 0.3 and not as half of that.
             e.ambient = AmbientLight{0.5f, true, Vec3(0.1f, 0.2f, 0.3f)};
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.ambient, {0.1f, 0.2f, 0.3f}, "ambient");
         }},
        {"the sky's colours, the fog and the clouds",
         [](Environment& e) {
             e.zenithColor = {0.1f, 0.1f, 0.3f, 1.0f};
             e.horizonColor = {0.9f, 0.5f, 0.3f, 1.0f};
             e.fogDensity = 0.006f;
             e.cloudCover = 0.9f;
             e.cloudColor = {0.4f, 0.4f, 0.45f, 1.0f};
         },
         [](const SceneLook& l) {
             expectNear(l.sky.zenith, {0.1f, 0.1f, 0.3f}, "zenith");
             expectNear(l.sky.horizon, {0.9f, 0.5f, 0.3f}, "horizon");
             expectNear(l.sky.cloudColor, {0.4f, 0.4f, 0.45f}, "clouds");
             EXPECT_FLOAT_EQ(l.lighting.fogDensity, 0.006f);
             EXPECT_FLOAT_EQ(l.sky.cloudCover, 0.9f);
         }},
        {"a high sun spreads no wide glow", [](Environment& e) { e.sunElevation = 40; },
         [](const SceneLook& l) { EXPECT_EQ(l.sunGlow, 0.0f); }},
        {"a low sun spreads a wide glow", [](Environment& e) { e.sunElevation = 6; },
         [](const SceneLook& l) { EXPECT_GT(l.sunGlow, 0.6f); }},
        {"a low orange sun leaves the sea darker and redder",
         [](Environment& e) {
             e.sunElevation = 6;
             e.sunColor = {1.0f, 0.55f, 0.25f, 1.0f};
             e.horizonColor = {0.85f, 0.55f, 0.4f, 1.0f};
             e.ambient = AmbientLight{0.5f, false, Vec3(0.0f)};
         },
         [](const SceneLook& l) {
             // The default daylight leaves the sea at a factor of 1 in every channel, so a red
             // below 0.8 means darker, and red above blue means a warmer tint.
             EXPECT_LT(l.seaLight.r, 0.8f);
             EXPECT_GT(l.seaLight.r, l.seaLight.b);
         }},
        {"values that code set out of range are kept within it",
         [](Environment& e) {
             // The elevation has to be clamped to 90, not wrapped round: the sine of 200 degrees
             // is about -0.34, which would put the sun below the horizon.
             e.sunElevation = 200;
             e.sunIntensity = -1;
             e.fogDensity = -0.1f;
             e.cloudCover = 3;
         },
         [](const SceneLook& l) {
             expectNear(l.lighting.towardSun, {0, 1, 0}, "toward");
             expectNear(l.lighting.sunColor, Vec3(0.0f), "sun");
             EXPECT_EQ(l.lighting.fogDensity, 0.0f);
             EXPECT_EQ(l.sky.cloudCover, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new component for each case, so that values set by one case cannot leak into the next.
        Environment& e = place();
        c.set(e);
        c.check(sceneLook(&e, SceneLighting{}, kBackground));
        // The reference e must not be used after this. The frame runs before the next case places
        // another "Air", and its step of 0 adds no time.
        engine->destroy(e.object());
        engine->frame(0.0f);
    }
}

TEST_F(EnvironmentTest, WithoutOneTheRendererKeepsItsLightAndTheCameraItsSky) {
    SceneLighting fallback;
    fallback.sunColor = {0.5f, 0.5f, 0.5f};
    fallback.fogDensity = 0.01f;
    // Far from the usual blue, so a fixed sky colour would show up. The expected horizon is 0.45
    // of this plus 0.55 of the haze, about (0.743, 0.54, 0.562).
    const Vec3 red{0.6f, 0.1f, 0.1f};
    SceneLook look = sceneLook(nullptr, fallback, red);
    expectNear(look.lighting.sunColor, fallback.sunColor, "sun");
    expectNear(look.lighting.towardSun, fallback.towardSun, "toward");
    EXPECT_EQ(look.lighting.fogDensity, 0.01f);
    expectNear(look.sky.zenith, red, "zenith");
    // The horizon is a paler haze of the background colour.
    expectNear(look.sky.horizon, glm::mix(red, Vec3(0.86f, 0.90f, 0.94f), 0.55f), "horizon");
    EXPECT_EQ(look.sky.cloudCover, 0.0f);
    EXPECT_EQ(look.sunGlow, 0.0f);

    // Today's sunny default: the sea's colour exactly as it has always been.
    SceneLook sunny = sceneLook(nullptr, SceneLighting{}, kBackground);
    // An exact comparison on purpose, with no tolerance: under the default light the factor must
    // be 1 itself, not merely close to it.
    EXPECT_EQ(sunny.seaLight, Vec3(1.0f));
}

TEST_F(EnvironmentTest, OneLeftAtItsDefaultsLooksLikeASceneWithout) {
    SceneLook without = sceneLook(nullptr, SceneLighting{}, kBackground);
    SceneLook with = sceneLook(&place(), SceneLighting{}, kBackground);
    expectNear(with.lighting.towardSun, without.lighting.towardSun, "toward", 1e-3f);
    expectNear(with.lighting.sunColor, without.lighting.sunColor, "sun", 1e-3f);
    // The ambient light and the sea's colour may differ by 0.02, twenty times the room given to
    // the sun and the sky.
    expectNear(with.lighting.ambient, without.lighting.ambient, "ambient", 0.02f);
    EXPECT_FLOAT_EQ(with.lighting.fogDensity, without.lighting.fogDensity);
    expectNear(with.sky.zenith, without.sky.zenith, "zenith", 1e-3f);
    expectNear(with.sky.horizon, without.sky.horizon, "horizon", 1e-3f);
    EXPECT_EQ(with.sky.cloudCover, 0.0f);
    EXPECT_EQ(with.sunGlow, 0.0f);
    expectNear(with.seaLight, Vec3(1.0f), "sea", 0.02f);
}

TEST_F(EnvironmentTest, AScenePlacesOneWithItsValues) {
    ASSERT_TRUE(build(R"({"type": "Environment", "sunElevation": 6, "sunAzimuth": 15,
        "sunColor": "#FF8000", "sunIntensity": 0.5, "ambient": 0.4, "zenithColor": "#102040",
        "horizonColor": "#E08060", "fogDensity": 0.003, "cloudCover": 0.35,
        "cloudColor": "#A08070"})"))
        << error;
    const Environment& e = built();
    EXPECT_FLOAT_EQ(e.sunElevation, 6.0f);
    EXPECT_FLOAT_EQ(e.sunAzimuth, 15.0f);
    // Each pair of hex digits is a channel out of 255, so 80 becomes 128/255, about 0.502, and not
    // 0.5. The conversion to Vec3 drops alpha, which is not checked here.
    expectNear(Vec3(e.sunColor), {1.0f, 128.0f / 255.0f, 0.0f}, "sun");
    EXPECT_FLOAT_EQ(e.sunIntensity, 0.5f);
    EXPECT_FALSE(e.ambient.ownColor);
    EXPECT_FLOAT_EQ(e.ambient.strength, 0.4f);
    expectNear(Vec3(e.zenithColor), Vec3(0x10, 0x20, 0x40) / 255.0f, "zenith");
    expectNear(Vec3(e.horizonColor), Vec3(0xE0, 0x80, 0x60) / 255.0f, "horizon");
    EXPECT_FLOAT_EQ(e.fogDensity, 0.003f);
    EXPECT_FLOAT_EQ(e.cloudCover, 0.35f);
    expectNear(Vec3(e.cloudColor), Vec3(0xA0, 0x80, 0x70) / 255.0f, "clouds");
    // A component that came from scene text must be found as the scene's Environment just like one
    // added by code.
    EXPECT_EQ(Environment::current(*engine), &e);
}

TEST_F(EnvironmentTest, AmbientIsAStrengthOrAColour) {
    struct Case {
        const char* ambient;
        bool loads;
        bool ownColor;
        Vec3 color;
        // Read only for cases that must not load; ownColor is read only for those that do, and
        // color only where ownColor is true.
        const char* problem;
    };
    const Case cases[] = {
        {"0.3", true, false, Vec3(0.0f), ""},
        {R"("#336699")", true, true, Vec3(0x33, 0x66, 0x99) / 255.0f, ""},
        {"[0.1, 0.2, 0.3]", true, true, {0.1f, 0.2f, 0.3f}, ""},
        {"true", false, false, Vec3(0.0f), "expected a strength from 0 to 1 or a colour"},
        {R"("bright")", false, false, Vec3(0.0f), "expected a colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ambient);
        freshEngine();
        bool loaded =
            build(std::string(R"({"type": "Environment", "ambient": )") + c.ambient + "}");
        // Two of the cases expect a refusal, so the result is compared with the table. It has to
        // be a fatal check, because built() below relies on a loaded scene.
        ASSERT_EQ(loaded, c.loads) << error;
        if (!loaded) {
            // The refusal must name the place in the scene text, down to the component's index and
            // field, as well as the reason.
            EXPECT_NE(error.find("components[0].ambient"), std::string::npos) << error;
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(built().ambient.ownColor, c.ownColor);
        if (c.ownColor)
            expectNear(built().ambient.color, c.color, "colour");
    }
}

TEST_F(EnvironmentTest, ValuesOutOfRangeAreKeptWithinItWithALogLine) {
    struct Case {
        const char* field;
        // JSON text, pasted unquoted after the field's name. The value kept is the nearest bound:
        // 120 becomes 90 and -95 becomes -90.
        const char* value;
        std::function<float(const Environment&)> read;
        float kept;
    };
    const Case cases[] = {
        {"sunElevation", "120", [](const Environment& e) { return e.sunElevation; }, 90.0f},
        {"sunElevation", "-95", [](const Environment& e) { return e.sunElevation; }, -90.0f},
        {"sunIntensity", "-2", [](const Environment& e) { return e.sunIntensity; }, 0.0f},
        {"ambient", "1.5", [](const Environment& e) { return e.ambient.strength; }, 1.0f},
        {"fogDensity", "-0.01", [](const Environment& e) { return e.fogDensity; }, 0.0f},
        {"cloudCover", "1.2", [](const Environment& e) { return e.cloudCover; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        freshEngine();
        // Starts after the new engine is made and ends with the iteration, so the count covers
        // this one build alone.
        LogCapture log;
        ASSERT_TRUE(
            build(std::string(R"({"type": "Environment", ")") + c.field + "\": " + c.value + "}"))
            << error;
        EXPECT_FLOAT_EQ(c.read(built()), c.kept);
        // Fatal, because the first line is indexed next. Exactly one line is wanted: the clamped
        // field reports once and the others stay silent.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(std::string("Environment \"Air\": ") + c.field),
                  std::string::npos)
            << log.lines()[0];
    }
    // Values within range say nothing.
    freshEngine();
    LogCapture log;
    // Both values sit exactly on a bound, which shows that the ranges include their ends.
    ASSERT_TRUE(build(R"({"type": "Environment", "sunElevation": -90, "cloudCover": 1})"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(EnvironmentTest, TheSceneHasTheNewestEnabledOne) {
    EXPECT_EQ(Environment::current(*engine), nullptr);
    Environment& first = place("First");
    Environment& second = place("Second");
    EXPECT_EQ(Environment::current(*engine), &second);
    second.setEnabled(false);
    EXPECT_EQ(Environment::current(*engine), &first);
    second.setEnabled(true);
    first.object().setActive(false);
    EXPECT_EQ(Environment::current(*engine), &second);
    // The first was created earlier but is now the last to be switched on, and it wins over the
    // second, which is still enabled. Newest therefore goes by the latest enabling, not by
    // creation.
    first.object().setActive(true);
    EXPECT_EQ(Environment::current(*engine), &first);
    // The reference first is dead from here on, and the scene falls back to the second, which
    // stayed enabled throughout.
    engine->destroy(first.object());
    engine->frame(0.0f);
    EXPECT_EQ(Environment::current(*engine), &second);

    // Another engine's Environment is not this scene's.
    Engine other;
    EXPECT_EQ(Environment::current(other), nullptr);
    Environment& elsewhere = other.scene().create("Elsewhere").addComponent<Environment>();
    EXPECT_EQ(Environment::current(other), &elsewhere);
    // The one in the other engine was enabled last of all, yet it does not displace this engine's
    // own.
    EXPECT_EQ(Environment::current(*engine), &second);
}

}  // namespace
}  // namespace sw
