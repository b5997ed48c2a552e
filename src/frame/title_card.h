// The opening of the first scene: a title card that shows for a while and then fires its end
// event, which the scene binds to the step that leaves the scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class TitleCard : public sw::Component {
public:
    float seconds = 2.5f;  // authored: how long the card shows
    sw::Event onEnd;       // authored bindings

    // Fires the end event; reached by a delayed call. Only the first call fires it.
    void End();

    void start() override;

private:
    bool ended_ = false;
};

}  // namespace game
