// The frame-rate counter's switch: shows the text on its object while the display setting asks
// for a counter and hides it otherwise, without touching the object, so whatever else lives there
// (a figure that other code reads) keeps running. Where nothing else writes the figure, `measure`
// has it write one itself from the real frame times ("60 FPS").
#pragma once

#include "platform/core/component.h"

namespace sw {

class FpsCounter : public Component {
public:
    bool measure = false;         // authored: write the figure here
    float updateInterval = 0.5f;  // authored: real seconds per figure

    void start() override { update(); }
    void update() override;

private:
    double time_ = 0.0;
    int frames_ = 0;
};

}  // namespace sw
