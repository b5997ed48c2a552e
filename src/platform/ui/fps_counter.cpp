/*
 * Averages the frame rate over spans of unscaled time and writes it as a whole number, while the
 * display setting decides whether the text is enabled.
 */
#include "platform/ui/fps_counter.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/device/display_settings.h"
#include "platform/ui/graphic.h"

namespace sw {

void FpsCounter::update() {
    Text* text = object().getComponent<Text>();
    if (!text)
        return;
    text->setEnabled(engine().service<DisplaySettings>().showFps());
    if (!measure)
        return;
    const float dt = engine().time().unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    time_ += dt;
    ++frames_;
    if (time_ < updateInterval)
        return;
    char figure[32];
    // 31 frames in 0.51 seconds read as "61 FPS".
    std::snprintf(figure, sizeof figure, "%.0f FPS", frames_ / time_);
    text->setText(figure);
    time_ = 0.0;
    frames_ = 0;
}

}  // namespace sw
