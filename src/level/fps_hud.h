// The frame-rate figure: averages the frame rate over a short interval, shows it on the object's
// text ("60.00 FPS", green at 30 and above, yellow below) and keeps it process-wide, where the
// level controller reads it to choose the camera's far clipping distance.
#pragma once

#include "platform/core/component.h"

namespace game {

class FPSHUD : public sw::Component {
public:
    float updateInterval = 0.5f;  // authored: seconds per measurement
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    // The last measured figure, kept across scenes; 0 until first measured.
    inline static float fps = 0.0f;

    void start() override;
    void update() override;
};

}  // namespace game
