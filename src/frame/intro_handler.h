// The intro cutscene: the admiral's part, then the captain's, then the main menu; a skip button
// goes to the main menu at once. Its timeline runs in scaled time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

class IntroHandler : public sw::Component {
public:
    // Authored.
    sw::Ref<sw::SceneObject> Admiral;
    sw::Ref<sw::SceneObject> Captain;

    // Bound to the skip button.
    void SkipIntro();
    // Steps of the timeline, reached through delayed calls.
    void CallCaptain();
    void CaptainTextOff();

    void awake() override;
    void start() override;
};

}  // namespace game
