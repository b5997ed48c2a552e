// An object that removes itself a set time after it starts: spawned one-shot things (the sparkle
// of a pick-up, the blast of a crash) that would otherwise stay in the scene for the rest of the
// level. The time is game time, so a paused game keeps them.
#pragma once

#include "platform/core/component.h"

namespace sw {

class Lifetime : public Component {
public:
    float seconds = 0.0f;  // authored; 0 or less: the object stays

    void start() override;
};

void registerLifetimeType();

}  // namespace sw
