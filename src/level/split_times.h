// The time gained or lost against the level's best run at each checkpoint, on the driving HUD for
// a few seconds after it is passed: "-1.3 s" in green when this attempt is ahead, "+0.8 s" in red
// when behind, "0.0 s" in white when level. The sign tells it without the colour. The best run
// is the one the level's ghost race holds (on the same object); without one nothing shows.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace game {

struct SplitLook {
    std::string text;
    sw::Vec4 color;
};

// `behind`: this attempt's time at a checkpoint minus the best run's there, in seconds; rounded
// to tenths, so that what reads 0.0 is level.
SplitLook splitLook(float behind);

class SplitTimes : public sw::Component {
public:
    // Authored: the backing shown with the split, and the split's text on it.
    sw::Ref<sw::SceneObject> SplitPanel;
    sw::Ref<sw::Text> SplitText;
    float showSeconds = 4.0f;  // of level time, so a pause holds the split on screen

    void start() override;
    void lateUpdate() override;

private:
    // Null hides the split.
    void show(const SplitLook* look);

    int passed_ = 0;          // checkpoints seen passed so far
    float shownFor_ = -1.0f;  // seconds the split has been up; below 0 while none is
};

}  // namespace game
