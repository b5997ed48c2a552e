// The seam between the frame loop and engine services that need a moment of their own in every
// frame (the physics world, sound, input, UI): the loop calls them; core knows none of them.
#pragma once

namespace sw {

class EngineService {
public:
    virtual ~EngineService() = default;
    // Start of the frame, before any component runs (input is read here).
    virtual void frameStart() {}
    // One physics step of exactly `dt`, after every component's physics-step update; steps the
    // world and delivers its notifications.
    virtual void physicsStep(float dt) { (void)dt; }
    // A scene load takes effect: the old scene's objects are gone, the new ones not yet awake.
    virtual void sceneChanged() {}
    // After the end-of-frame destroys, before drawing.
    virtual void frameEnd() {}
};

}  // namespace sw
