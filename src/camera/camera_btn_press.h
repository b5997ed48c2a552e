// The HUD's camera button: one second after the level starts it puts the follow camera into the
// free-hand view; afterwards each press steps through the station, full and free-hand views. The
// level's rules drive its counter too: past the cycle (a crash, the parking point) the button
// does nothing until a rewarded resume puts the counter back into it. It belongs on an object that
// is active from the level's start, not on the button, which stays hidden until Start is pressed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/shared_instance.h"

namespace game {

class CameraBtnPress : public sw::Component {
public:
    // The handler of the current scene: found on first read, or stored.
    static CameraBtnPress* Instance() { return _instance.get(); }
    static void SetInstance(CameraBtnPress* handler) { _instance.set(handler); }

    int testCam = 0;  // authored: the step counter of the cycle

    // Free-hand view, whatever the counter; runs one second after start.
    void LateCall();
    // One step of the cycle; bound to the button, and called by the level after it sets testCam.
    void Test();

    void start() override;

private:
    inline static sw::SharedInstance<CameraBtnPress> _instance;
};

}  // namespace game
