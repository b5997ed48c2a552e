// A headless engine over the level fixtures, the shipped assets (the HUD, the sound player) and
// the synthesised clips, on an 800 x 480 screen at 60 frames a second, with the log captured and
// a stand-in for the ship's engine sound: what the level tests drive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/in_game_controller.h"
#include "level/ingame_handler.h"
#include "level/ship_engine_audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_service.h"
#include "support/game_world.h"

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

class LevelWorld : public GameWorld {
protected:
    // The fixtures first: their small "Level1" and "ShipSelection" stand in for the shipped
    // scenes of those names.
    LevelWorld() : GameWorld(WorldOptions("level")) {
        sw::registerType<StandInEngine>("StandInEngine");
        engine->store().setInt("CurrentLevel", 1);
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
};

}  // namespace game
