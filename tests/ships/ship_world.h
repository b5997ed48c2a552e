// A headless engine over the shipped assets, the ship fixtures and the synthesised clips, with
// one physics step of 0.02 s per frame and the log captured; and boats and floating boxes made
// in one line, without gravity unless asked, so that a test sees only the forces it is about.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game.h"
#include "ships/boat_controller.h"
#include "ships/boyancy.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ocean/ocean_component.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform_types.h"

namespace game {

class ShipWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    ShipWorld() {
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_FIXTURES "/ships");
        o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<sw::Engine>(std::move(o));
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->frame(kStep);
    }
    // Requests the scene and runs the frame in which it becomes active.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        frames(1);
    }

    sw::SceneObject& body(const std::string& name, sw::Vec3 position, sw::Vec3 size, float mass) {
        sw::SceneObject& o = engine->scene().create(name);
        o.transform().setPosition(position);
        o.addComponent<sw::BoxCollider>().setSize(size);
        sw::RigidBody& b = o.addComponent<sw::RigidBody>();
        b.setMass(mass);
        b.setUseGravity(false);
        b.setAngularDrag(0.0f);
        return o;
    }
    // A flat sea (no waves, no choppiness) unless the settings say otherwise.
    sw::OceanComponent& sea(float amplitude = 0.0f, float choppiness = 0.0f) {
        sw::OceanComponent& ocean =
            engine->scene().create("Ocean").addComponent<sw::OceanComponent>();
        ocean.amplitude = amplitude;
        ocean.choppiness = choppiness;
        ocean.windSpeed = 8.0f;
        ocean.seed = 7;
        ocean.rebuild();
        return ocean;
    }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
