// A headless engine over the shipped assets, the frame fixtures and the synthesised clips, stepped
// at 60 frames a second, with the log captured: what the game-frame tests drive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/null_backend.h"
#include "platform/audio/sound_manager.h"
#include "support/game_world.h"

namespace game {

class FrameWorld : public GameWorld {
protected:
    FrameWorld() : GameWorld(options()) {}

    // The fixtures first, so that a shipped scene of the same name (Level7) never hides them.
    static WorldOptions options(std::unique_ptr<sw::SettingsStore> store = nullptr) {
        WorldOptions o("frame", true, 1280, 720);
        o.store = std::move(store);
        return o;
    }
    static std::unique_ptr<sw::Engine> makeEngine(
        std::unique_ptr<sw::SettingsStore> store = nullptr) {
        return makeWorldEngine(options(std::move(store)));
    }

    sw::NullSoundBackend& sound() {
        return dynamic_cast<sw::NullSoundBackend&>(engine->service<sw::SoundManager>().backend());
    }
};

}  // namespace game
