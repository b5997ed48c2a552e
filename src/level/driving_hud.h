// The driving HUD's counters: the checkpoints passed out of the level's total, the medals taken
// out of the level's medals, and the ship's speed in knots. It reads what the collision rules
// count and the player's ship; it changes nothing of the attempt.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace game {

// Metres a second to knots.
inline constexpr float kKnotsPerMetreSecond = 1.943844f;

// "Checkpoint 2/5", "Medals 1/3" and "12 kn" (the speed rounded to whole knots).
std::string checkpointText(int passed, int total);
std::string medalText(int taken, int total);
std::string speedText(float metresPerSecond);

class DrivingHud : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::Text> CheckpointText;
    sw::Ref<sw::Text> MedalText;
    sw::Ref<sw::Text> SpeedText;
    // Working: counted when the level starts, before anything can be passed or taken.
    int checkpointTotal = 0;
    int medalTotal = 0;

    void start() override;
    void update() override;

private:
    sw::Ref<sw::SceneObject> ship_;
};

}  // namespace game
