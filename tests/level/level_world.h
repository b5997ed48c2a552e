// A headless engine over the level fixtures, the shipped assets (the HUD, the sound player) and
// the synthesised clips, on an 800 x 480 screen at 60 frames a second, with the log captured and
// a stand-in for the ship's engine sound: what the level tests drive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game.h"
#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "level/ship_engine_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/platform_types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_service.h"

namespace game {

// On the stand-in ship: records what the level asks of the engine sound.
class StandInEngine : public sw::Component, public ShipEngineAudio {
public:
    bool audioOn = true;
    int silenced = 0;
    void silenceEngineAudio() override {
        audioOn = false;
        ++silenced;
    }
    void enableEngineAudio() override { audioOn = true; }
};

class LevelWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    LevelWorld() {
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::registerType<StandInEngine>("StandInEngine");
        sw::EngineOptions o;
        // The fixtures first: their small "Level1" and "ShipSelection" stand in for the shipped
        // scenes of those names.
        o.assets.addRoot(SEAWARD_FIXTURES "/level");
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<sw::Engine>(std::move(o));
        engine->store().setInt("CurrentLevel", 1);
    }

    // Requests the scene and runs the frame in which it becomes active (its first frame).
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        engine->frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // A tap on a HUD button, applied in the next frame.
    void press(const std::string& path) {
        engine->service<sw::UiService>().pressButton(path);
        frames(1);
    }

    IngameHandler& handler() {
        IngameHandler* h = IngameHandler::Instance();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    InGameController& controller() {
        InGameController* c = InGameController::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    sw::SceneObject& object(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
    std::string text(const std::string& path) {
        return object(path).getComponent<sw::Text>()->text();
    }
    StandInEngine& shipEngine() {
        StandInEngine* s = engine->scene().findFirst<StandInEngine>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    int cues(const std::string& name) { return log.count(sw::EventKind::Sound, name); }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
