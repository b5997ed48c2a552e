// A bare headless engine for the movers: objects built in code, no gravity unless asked, stepped
// at a frame time the test chooses (one physics step per frame at the default 0.02 s).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform_types.h"

namespace game {

class MoverWorld : public ::testing::Test {
protected:
    MoverWorld() {
        sw::registerPlatformTypes();
        registerGameTypes();
        engine = std::make_unique<sw::Engine>();
    }

    void frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            engine->frame(dt);
    }
    sw::SceneObject& make(const std::string& name, sw::Vec3 position, sw::Vec3 euler = {}) {
        sw::SceneObject& o = engine->scene().create(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o;
    }
    // A weightless box body of mass `mass`.
    sw::RigidBody& body(sw::SceneObject& o, float mass) {
        o.addComponent<sw::BoxCollider>().setSize(sw::Vec3(2.0f, 1.0f, 4.0f));
        sw::RigidBody& b = o.addComponent<sw::RigidBody>();
        b.setMass(mass);
        b.setUseGravity(false);
        b.setAngularDrag(0.0f);
        return b;
    }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
