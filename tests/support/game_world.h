// The engine the game's test worlds drive: headless, over the shipped scenes and templates, the
// synthesised clips and one folder of test fixtures, on a small screen stepped at 60 frames a
// second, with the log captured. Each world adds what its own tests reach for.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_service.h"

namespace game {

struct WorldOptions {
    explicit WorldOptions(std::string fixtures = "", bool fixturesFirst = true, int width = 800,
                          int height = 480)
        : fixtures(std::move(fixtures)),
          fixturesFirst(fixturesFirst),
          width(width),
          height(height) {}

    std::string fixtures;  // a folder under tests/fixtures; empty for none
    bool fixturesFirst;    // searched before the shipped assets, so that its scenes win
    int width;             // the screen, pixels
    int height;
    std::unique_ptr<sw::SettingsStore> store;  // null: the engine's own (in memory)
};

inline std::unique_ptr<sw::Engine> makeWorldEngine(WorldOptions options) {
    sw::registerPlatformTypes();
    registerGameTypes();
    sw::EngineOptions o;
    const std::string fixtures = std::string(SEAWARD_FIXTURES) + "/" + options.fixtures;
    if (!options.fixtures.empty() && options.fixturesFirst)
        o.assets.addRoot(fixtures);
    o.assets.addRoot(SEAWARD_ASSETS);
    if (!options.fixtures.empty() && !options.fixturesFirst)
        o.assets.addRoot(fixtures);
    o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
    o.screenWidth = options.width;
    o.screenHeight = options.height;
    o.store = std::move(options.store);
    return std::make_unique<sw::Engine>(std::move(o));
}

class GameWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit GameWorld(WorldOptions options) : engine(makeWorldEngine(std::move(options))) {}

    // Requests the scene and runs the frame in which it becomes active (its first frame).
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        engine->frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }
    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
    // A tap on a button by its path, applied in the next frame.
    void press(const std::string& path) {
        engine->service<sw::UiService>().pressButton(path);
        frames(1);
    }
    // A key pressed for one frame and released for the next, as a player taps it.
    void key(const char* name) {
        engine->service<sw::Input>().keyEvent(name, true);
        frames(1);
        engine->service<sw::Input>().keyEvent(name, false);
        frames(1);
    }
    // The object at `path` (active or not); a stand-in, after a failed expectation, when missing.
    sw::SceneObject& object(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        static sw::SceneObject missing("missing");
        return o ? *o : missing;
    }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
