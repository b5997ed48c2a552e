// The level's ship and camera side: spawns the chosen ship at the spawn point, tunes the camera's
// far clipping distance to the measured frame rate 3 s into the level, holds the HUD's gear lever
// for the ship's controller, and puts the ship back after a rewarded resume.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/core/template.h"
#include "platform/ui/slider.h"

namespace game {

// The far clipping distance for a measured frame rate, or `current` when the rate is exactly 30
// (or not a number).
float farClipForFrameRate(float fps, float current);

class InGameController : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::Slider> gearSlider;  // the HUD's gear lever; the ship's controller reads its value
    std::vector<sw::TemplateRef> ShipPrefab;  // one ship template per ship index, 0 to 5
    sw::Ref<sw::SceneObject> ShipInstantiatePos;
    // Working.
    int CarIndex = 0;
    sw::Ref<sw::SceneObject> Ship;  // the player's ship once a resume has put it back

    // The controller of the loaded scene: the first one found, kept until it is destroyed.
    static InGameController* Instance() { return _instance.get(); }
    static void SetInstance(InGameController* controller) { _instance.set(controller); }

    // Puts the ship back where play resumes; run by the rewarded resume.
    void InstantaiteShip();
    // The far-clipping adjustment, reached through a delayed call.
    void LateCall();

    void awake() override;
    void start() override;

private:
    inline static sw::SharedInstance<InGameController> _instance;
};

}  // namespace game
