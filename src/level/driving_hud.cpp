/*
 * Totals are counted once in start, while update rebuilds the three texts every frame from the
 * collision rules' counters and the ship body's velocity. With no rules, ship or body to read, the
 * figures fall back to 0.
 */
#include "level/driving_hud.h"

#include <cmath>

#include "level/collision_detection_script.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

void show(const sw::Ref<sw::Text>& label, const std::string& text) {
    // Comparing first leaves an unchanged label alone, though update calls this every frame.
    if (sw::Text* t = label.get(); t && t->text() != text)
        t->setText(text);
}

}  // namespace

std::string checkpointText(int passed, int total) {
    return "Checkpoint " + std::to_string(passed) + "/" + std::to_string(total);
}

std::string medalText(int taken, int total) {
    return "Medals " + std::to_string(taken) + "/" + std::to_string(total);
}

std::string speedText(float metresPerSecond) {
    const float knots = metresPerSecond * kKnotsPerMetreSecond;
    // The finite check comes first because lround has no defined result for NaN or infinity. For
    // example, 5 m/s is 9.72 knots and shows as 10.
    const long shown = std::isfinite(knots) ? std::lround(std::fabs(knots)) : 0;
    return std::to_string(shown) + " kn";
}

void DrivingHud::start() {
    sw::Scene& scene = engine().scene();
    // The collision rules destroy checkpoints and medals as they are collected, so a later count
    // would come out too low.
    checkpointTotal = static_cast<int>(scene.findAllWithTag("RadarTest").size());
    medalTotal = static_cast<int>(scene.findAllWithTag("Medal").size());
}

// The ship is looked up again whenever it is gone, as it may be made after this HUD starts.
void DrivingHud::update() {
    const CollisionDetectionScript* rules = CollisionDetectionScript::Instance();
    show(CheckpointText, checkpointText(rules ? rules->radarCount : 0, checkpointTotal));
    show(MedalText, medalText(rules ? rules->medalCount : 0, medalTotal));
    if (!ship_.get())
        ship_ = engine().scene().findWithTag("BoatPlayer");
    const sw::SceneObject* ship = ship_.get();
    const sw::RigidBody* body = ship ? ship->getComponent<sw::RigidBody>() : nullptr;
    show(SpeedText, speedText(body ? sw::magnitude(body->velocity()) : 0.0f));
}

}  // namespace game
