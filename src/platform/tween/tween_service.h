// The tweening facility: objects moved endlessly (or once) along a smooth path of points.
//
// A pass along the path lasts exactly its "time", whatever the distances: each segment between
// two points takes an equal share of it, and linear easing is linear in that share. Movements are
// stepped at the start of every frame, before any component runs, so that frame updates and
// physics steps see the object where it is for the frame. A movement pauses while its object is
// inactive, stops when the object is destroyed, and one object has at most one movement: starting
// another replaces it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/tween_options.h"

namespace sw {

class Engine;

// Names one movement; 0 names none.
using TweenId = uint64_t;

class TweenService : public EngineService {
public:
    // The share of a pass ahead of the object that it turns to face with "orienttopath".
    static constexpr float kLookAhead = 0.05f;
    // The turn's time constant, per second of "looktime".
    static constexpr float kLookTimeScale = 0.05f;

    explicit TweenService(Engine& engine) : engine_(engine) {}

    // Starts moving `object` along `move.path`; 0 (with a log line) when it cannot start.
    TweenId start(SceneObject& object, PathMove move);
    void stop(TweenId id);
    void stopAll(SceneObject& object);
    bool isRunning(TweenId id) const;
    int runningCount() const;

    void frameStart() override;

private:
    struct Movement {
        TweenId id;
        Ref<SceneObject> object;
        PathMove move;
        PathCurve curve;
        double elapsed;  // seconds into the current pass
        bool done;
    };
    // Advances one movement by `dt` and places its object; marks it done after its last pass.
    void step(Movement& m, float dt);

    Engine& engine_;
    std::vector<Movement> movements_;
    TweenId nextId_ = 1;
};

// The one call the game makes: moves `object` along a path with named options (see
// tween_options.h), through the tweening facility of the object's engine. 0 (with a log line)
// when the options name no usable movement or the object is not in a scene.
TweenId moveAlongPath(SceneObject& object, const TweenOptions& options);
// Stops every movement of `object`; it stays where it is.
void stopTweens(SceneObject& object);

}  // namespace sw
