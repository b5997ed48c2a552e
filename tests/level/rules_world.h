// The level world with the rules fixtures: a level laid out so that a test puts the ship on one
// thing at a time, stepped one physics step (0.02 s) per frame so that every delayed call is due
// on a frame boundary, with the ship and its rules at hand.
#pragma once

#include <string>
#include <vector>

#include "level/collision_detection_script.h"
#include "level_world.h"
#include "platform/physics/rigid_body.h"

namespace game {

class RulesWorld : public LevelWorld {
protected:
    static constexpr float kStep = 0.02f;

    RulesWorld() { engine->assets().addRoot(SEAWARD_FIXTURES "/rules"); }

    // Opens the rules level and starts from the mission panel.
    void openRules() {
        open("RulesLevel");
        press("HUD/MissionPanel/Box/StartButton");
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kStep);
    }
    void runSteps(double seconds) { steps(static_cast<int>(seconds / kStep + 0.5)); }
    double now() { return engine->time().time(); }

    sw::SceneObject& ship() {
        sw::SceneObject* o = engine->scene().findWithTag("BoatPlayer");
        EXPECT_NE(o, nullptr);
        return *o;
    }
    CollisionDetectionScript& rules() {
        CollisionDetectionScript* r = CollisionDetectionScript::Instance();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // Puts the ship, at rest, on the named object; the next physics step sees them touch.
    void shipTo(const std::string& name) { shipAt(object(name).transform().position()); }
    void shipAt(sw::Vec3 position) {
        ship().transform().setPosition(position);
        if (auto* body = ship().getComponent<sw::RigidBody>()) {
            body->setVelocity(sw::Vec3(0.0f));
            body->setAngularVelocity(sw::Vec3(0.0f));
        }
    }
    // Out of everything's way.
    void shipAway() { shipAt(sw::Vec3(0.0f, 0.0f, -200.0f)); }

    // Top-level objects of that name (what the rules spawn).
    int spawned(const std::string& name) {
        int n = 0;
        for (sw::SceneObject* root : engine->scene().roots())
            if (root->name() == name && !root->destroyMarked())
                ++n;
        return n;
    }
    bool exists(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        return o && !o->destroyMarked();
    }
    int vibrations() { return log.count(sw::EventKind::Vibrate, ""); }
};

}  // namespace game
