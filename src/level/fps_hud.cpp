#include "level/fps_hud.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {
const sw::Vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};
const sw::Vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

// Without a text to show it on, the figure is not measured and keeps its last value.
void FPSHUD::start() {
    if (object().getComponent<sw::Text>())
        timeleft = updateInterval;
    else
        setEnabled(false);
}

void FPSHUD::update() {
    const sw::Time& time = engine().time();
    float dt = time.deltaTime();
    // A paused frame (time scale 0) has no length: counting it would make the figure 0 ÷ 0.
    if (dt <= 0.0f)
        return;
    timeleft -= dt;
    accum += time.timeScale() / dt;
    ++frames;
    if (timeleft > 0.0f)
        return;
    fps = accum / static_cast<float>(frames);
    sw::Text* text = object().getComponent<sw::Text>();
    char figure[48];
    std::snprintf(figure, sizeof figure, "%.2f FPS", static_cast<double>(fps));
    if (text)
        text->setText(figure);
    // A slow figure keeps averaging since the last reset, so one slow interval is not forgotten.
    if (fps < 30.0f) {
        if (text)
            text->setColor(kYellow);
        return;
    }
    if (text)
        text->setColor(kGreen);
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

}  // namespace game
