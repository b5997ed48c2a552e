#include "menus/menu_cruise.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "ships/boat_controller.h"

namespace game {

namespace {

sw::Vec3 flatForward(const sw::SceneObject& ship) {
    sw::Vec3 f = ship.transform().forward();
    f.y = 0.0f;
    float length = glm::length(f);
    return length > 1e-4f ? f / length : sw::Vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

void MenuCruise::start() {
    sw::SceneObject* course = Course.get();
    sw::SceneObject* ship = Ship.get();
    if (!course || !ship || !ship->getComponent<BoatController>()) {
        sw::Log::line("MenuCruise: needs a Ship with a BoatController and a Course of points");
        return;
    }
    for (sw::SceneObject* point : course->children())
        points_.emplace_back(point);
    planner_.measureShip(*ship);
    planner_.surveyObstacles(engine().scene());
    beginLap();
    facing_ = flatForward(*ship);
    if (sw::SceneObject* camera = Camera.get()) {
        camera->transform().setPosition(cameraPlace());
        camera->transform().lookAt(lookPoint());
    }
}

// Round again: every point is there to pass once more. The course is a loop, so that no point
// ever lies straight astern of the one before: the planner, which expects its next goal roughly
// ahead, would put off a turn for a goal behind it for ever.
void MenuCruise::beginLap() {
    for (auto& point : points_)
        if (point)
            point->setActive(true);
    planner_.setRoute(points_);
    ++laps_;
}

void MenuCruise::update() {
    sw::SceneObject* ship = Ship.get();
    BoatController* boat = ship ? ship->getComponent<BoatController>() : nullptr;
    if (!boat || points_.empty())
        return;
    // In a level the rules mark a checkpoint passed; here it is passed once the ship is near.
    if (sw::SceneObject* target = planner_.currentTarget()) {
        sw::Vec3 to = target->transform().position() - ship->transform().position();
        if (std::hypot(to.x, to.z) < passRadius)
            target->setActive(false);
    }
    if (!planner_.currentTarget())
        beginLap();
    const bot::Controls controls =
        planner_.decide(*ship, boat->m_horizontalInput, engine().time().deltaTime());
    boat->setInputs(controls.lever, controls.wheel);
}

sw::Vec3 MenuCruise::cameraPlace() const {
    sw::Vec3 right(facing_.z, 0.0f, -facing_.x);
    sw::Vec3 at = Ship.get()->transform().position();
    at.y = 0.0f;
    return at - facing_ * followDistance + right * followSide + sw::Vec3(0.0f, followHeight, 0.0f);
}

sw::Vec3 MenuCruise::lookPoint() const {
    sw::Vec3 right(facing_.z, 0.0f, -facing_.x);
    sw::Vec3 at = Ship.get()->transform().position();
    at.y = 1.5f;
    return at + facing_ * lookAhead + right * lookAside;
}

// After the frame's moves, so that the camera sees where the ship is now; the swing is
// independent of the frame rate.
void MenuCruise::lateUpdate() {
    sw::SceneObject* camera = Camera.get();
    sw::SceneObject* ship = Ship.get();
    if (!camera || !ship || points_.empty())
        return;
    const float share = 1.0f - std::exp(-followRate * engine().time().deltaTime());
    sw::Vec3 eased = facing_ + (flatForward(*ship) - facing_) * share;
    if (glm::length(eased) > 1e-3f)
        facing_ = glm::normalize(eased);
    camera->transform().setPosition(cameraPlace());
    camera->transform().lookAt(lookPoint());
}

}  // namespace game
