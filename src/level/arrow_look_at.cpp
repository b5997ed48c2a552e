#include "level/arrow_look_at.h"

#include "platform/core/engine.h"

namespace game {

void ArrowLookAt::chooseTarget() {
    if (sw::SceneObject* target = engine().scene().findWithTag("Target"))
        lookatObj = target;
    else if (MyDestination)
        lookatObj = MyDestination;
}

void ArrowLookAt::awake() {
    chooseTarget();
}

void ArrowLookAt::start() {
    MyDestination = engine().scene().findWithTag("Target");
}

// A new target is only chosen in the frame after the old one went; the arrow turns from the next.
void ArrowLookAt::update() {
    sw::SceneObject* target = lookatObj.get();
    if (!target) {
        chooseTarget();
        return;
    }
    transform().lookAt(target->transform().position());
}

}  // namespace game
