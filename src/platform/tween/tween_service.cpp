#include "platform/tween/tween_service.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

TweenId TweenService::start(SceneObject& object, PathMove move) {
    if (move.path.size() < 2 || !(move.time > 0.0f)) {
        Log::line("Path movement of \"" + object.name() +
                  "\": needs two or more points and a time above 0; not started");
        return 0;
    }
    stopAll(object);
    PathCurve curve(move.path);
    const TweenId id = nextId_++;
    movements_.push_back(
        {id, Ref<SceneObject>(&object), std::move(move), std::move(curve), 0.0, false});
    return id;
}

void TweenService::stop(TweenId id) {
    std::erase_if(movements_, [id](const Movement& m) { return m.id == id; });
}

void TweenService::stopAll(SceneObject& object) {
    std::erase_if(movements_, [&object](const Movement& m) { return m.object.get() == &object; });
}

bool TweenService::isRunning(TweenId id) const {
    return std::any_of(movements_.begin(), movements_.end(),
                       [id](const Movement& m) { return m.id == id && m.object; });
}

int TweenService::runningCount() const {
    return static_cast<int>(std::count_if(movements_.begin(), movements_.end(),
                                          [](const Movement& m) { return bool(m.object); }));
}

void TweenService::frameStart() {
    const float dt = engine_.time().deltaTime();
    for (Movement& m : movements_)
        step(m, dt);
    std::erase_if(movements_, [](const Movement& m) { return m.done || !m.object; });
}

void TweenService::step(Movement& m, float dt) {
    SceneObject* object = m.object.get();
    if (!object || !object->activeInHierarchy())
        return;
    const double passTime = m.move.time;
    m.elapsed += dt;
    // Frame times are floats: a pass that ends "at" a frame must end in that frame, not the next.
    if (m.elapsed + kTimeEpsilon >= passTime) {
        if (m.move.loop == LoopType::Loop) {
            // The next pass starts in this same frame, from the first point; time past the end of
            // the pass carries over, so that every pass lasts exactly its time.
            double into = std::fmod(m.elapsed, passTime);
            if (into <= kTimeEpsilon || passTime - into <= kTimeEpsilon)
                into = 0.0;
            m.elapsed = into;
        } else {
            m.elapsed = passTime;
            m.done = true;
        }
    }
    // Linear easing: the share of the pass is the share of its time.
    const float t = static_cast<float>(m.elapsed / passTime);
    Transform& transform = object->transform();
    const Vec3 position = m.curve.at(t);
    transform.setPosition(position);
    if (!m.move.orientToPath)
        return;

    // Look at the point a little further on: round the join of a closed loop, else no further
    // than the end.
    float ahead = t + kLookAhead;
    if (m.move.loop == LoopType::Loop && m.curve.closed())
        ahead = ahead - std::floor(ahead);
    const Vec3 direction = m.curve.at(ahead) - position;
    if (magnitude(direction) <= 1e-5f)
        return;
    const Quat facing = lookRotation(direction);
    const float timeConstant = m.move.lookTime * kLookTimeScale;
    // A fraction per frame: the turn depends on the frame rate, on purpose (paths are tuned to it).
    const float fraction = timeConstant > 0.0f ? dt / timeConstant : 1.0f;
    transform.setRotation(slerp(transform.rotation(), facing, fraction));
}

TweenId moveAlongPath(SceneObject& object, const TweenOptions& options) {
    Engine* engine = object.engine();
    if (!engine) {
        Log::line("Path movement of \"" + object.name() +
                  "\": the object is in no scene; not "
                  "started");
        return 0;
    }
    PathMove move;
    if (!readPathMove(options, move, object.name()))
        return 0;
    return engine->service<TweenService>().start(object, std::move(move));
}

void stopTweens(SceneObject& object) {
    if (Engine* engine = object.engine())
        if (TweenService* tweens = engine->findService<TweenService>())
            tweens->stopAll(object);
}

}  // namespace sw
