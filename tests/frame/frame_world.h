// A headless engine over the shipped assets, the frame fixtures and the synthesised clips, stepped
// at 60 frames a second, with the log captured: what the game-frame tests drive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game.h"
#include "platform/audio/null_backend.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"

namespace game {

class FrameWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    FrameWorld() { engine = makeEngine(); }

    static std::unique_ptr<sw::Engine> makeEngine(
        std::unique_ptr<sw::SettingsStore> store = nullptr) {
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::EngineOptions o;
        // The fixtures first, so that a shipped scene of the same name (Level7) never hides them.
        o.assets.addRoot(SEAWARD_FIXTURES "/frame");
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
        o.store = std::move(store);
        return std::make_unique<sw::Engine>(std::move(o));
    }

    // Requests the scene and runs the frame in which it becomes active.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        engine->frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }
    void runFor(double seconds) {
        double end = engine->time().time() + seconds - 1e-6;
        while (engine->time().time() < end)
            engine->frame(kDt);
    }

    sw::NullSoundBackend& sound() {
        return dynamic_cast<sw::NullSoundBackend&>(engine->service<sw::SoundManager>().backend());
    }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
