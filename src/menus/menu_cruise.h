// The sea behind the main menu: a ship that the driving bot's planner sails round a loop of
// points for as long as the menu is open, with a camera that follows it slowly. The ship is driven
// through its boat controller's inputs (the menu has no HUD), and nothing it meets counts for
// anything: the menu's ship carries no level rules.
#pragma once

#include <vector>

#include "bot/course_planner.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class MenuCruise : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::SceneObject> Ship;    // carries a BoatController
    sw::Ref<sw::SceneObject> Course;  // its children are the points of the loop, in order
    sw::Ref<sw::SceneObject> Camera;  // the camera that follows the ship
    // How near a point the ship must come for it to count as passed: about the half-width of a
    // level's checkpoint gate, wider than the planner's own aim, so that a fast hull that swings
    // wide of a point never circles back for it.
    float passRadius = 15.0f;
    float followDistance = 22.0f;  // metres behind the ship
    float followHeight = 6.0f;     // metres above the water
    float followSide = 0.0f;       // metres to the ship's right
    // Where the camera looks, from the ship: ahead and to its right (negative: left), so that the
    // ship sails beside the menu's buttons rather than under them.
    float lookAhead = 30.0f;
    float lookAside = -20.0f;
    float followRate = 0.5f;  // per second: how quickly the camera swings round behind the ship

    // Laps begun so far: the first from the start, one more each time round.
    int laps() const { return laps_; }

    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void beginLap();
    sw::Vec3 cameraPlace() const;
    sw::Vec3 lookPoint() const;

    bot::CoursePlanner planner_;
    std::vector<sw::Ref<sw::SceneObject>> points_;
    int laps_ = 0;
    // The way the camera faces, on the water: it eases toward the ship's heading, so that the
    // camera keeps its distance but swings round slowly, and the hull's yaw in the waves never
    // shakes the view.
    sw::Vec3 facing_{0.0f, 0.0f, 1.0f};
};

}  // namespace game
