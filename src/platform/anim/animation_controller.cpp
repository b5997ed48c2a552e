/*
 * Runs an animation graph on a scene object. The authored names are first resolved into links and
 * trigger flags addressed by index, which the public calls build on demand. Each frame then
 * advances the state's time, takes at most one transition and writes the resulting pose to the
 * object's transform. A current state of -1 means there are no states, and nothing is posed.
 */
#include "platform/anim/animation_controller.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sw {

bool AnimationController::setGraph(AnimGraph graph) {
    if (std::string problem = graph.problem(); !problem.empty()) {
        Log::line("AnimationController on \"" + name() + "\": " + problem + "; not used");
        return false;
    }
    graph_ = std::move(graph);
    build();
    return true;
}

void AnimationController::awake() {
    ensureBuilt();
}

void AnimationController::start() {
    ensureBuilt();
    applyPose();
}

void AnimationController::build() {
    built_ = true;
    links_.clear();
    triggerNames_.clear();
    for (const AnimTransition& t : graph_.transitions) {
        // Each distinct trigger gets one flag, shared by all transitions that test it. The name
        // must be added before the link is made, or the link would store -1 and index outside the
        // flags.
        if (triggerIndex(t.trigger) < 0)
            triggerNames_.push_back(t.trigger);
        links_.push_back({t.fromAnyState() ? -1 : graph_.stateIndex(t.from),
                          graph_.stateIndex(t.to), triggerIndex(t.trigger), t.blend});
    }
    triggerSet_.assign(triggerNames_.size(), 0);
    // entryIndex() answers 0 for a graph without states, so the empty case is decided here.
    state_ = graph_.states.empty() ? -1 : graph_.entryIndex();
    time_ = 0.0f;
    blend_ = 0.0f;
}

int AnimationController::triggerIndex(const std::string& name) const {
    auto it = std::find(triggerNames_.begin(), triggerNames_.end(), name);
    return it == triggerNames_.end() ? -1 : static_cast<int>(it - triggerNames_.begin());
}

void AnimationController::setTrigger(const std::string& name) {
    ensureBuilt();
    const int i = triggerIndex(name);
    if (i < 0) {
        Log::line("AnimationController on \"" + this->name() + "\": no trigger \"" + name + "\"");
        return;
    }
    triggerSet_[i] = 1;
}

void AnimationController::resetTrigger(const std::string& name) {
    ensureBuilt();
    const int i = triggerIndex(name);
    if (i < 0) {
        Log::line("AnimationController on \"" + this->name() + "\": no trigger \"" + name + "\"");
        return;
    }
    triggerSet_[i] = 0;
}

bool AnimationController::isTriggerSet(const std::string& name) const {
    // Does not build the tables: before that the name list is empty, and no trigger can have been
    // set, so false is right.
    const int i = triggerIndex(name);
    return i >= 0 && triggerSet_[i];
}

const std::string& AnimationController::stateName() const {
    static const std::string none;
    // Before the tables exist state_ is still -1, so this names the state that build() will start
    // in.
    if (!built_)
        return graph_.states.empty() ? none : graph_.states[graph_.entryIndex()].name;
    return state_ < 0 ? none : graph_.states[state_].name;
}

bool AnimationController::play(const std::string& state) {
    ensureBuilt();
    const int i = graph_.stateIndex(state);
    if (i < 0) {
        Log::line("AnimationController on \"" + name() + "\": no state \"" + state + "\"");
        return false;
    }
    enter(i, 0.0f);
    applyPose();
    return true;
}

void AnimationController::update() {
    ensureBuilt();
    if (state_ < 0)
        return;
    time_ += engine().time().deltaTime();
    // Runs after the time has advanced and before posing, so a newly entered state is shown at its
    // time 0 in this same frame.
    takeTransition();
    applyPose();
}

void AnimationController::enter(int state, float blend) {
    blend_ = blend;
    if (blend > 0.0f) {
        // Takes the pose the object has right now, which may itself be half blended, so
        // interrupting a blend causes no jump.
        blendPosition_ = transform().localPosition();
        blendRotation_ = transform().localRotation();
    }
    state_ = state;
    time_ = 0.0f;
}

bool AnimationController::takeTransition() {
    for (const Link& link : links_) {
        if ((link.from >= 0 && link.from != state_) || !triggerSet_[link.trigger])
            continue;
        // Reset before the self-transition test, so a trigger leading to the current state is used
        // up as well.
        triggerSet_[link.trigger] = 0;
        if (link.to != state_)
            enter(link.to, link.blend);
        return true;
    }
    return false;
}

void AnimationController::applyPose() {
    if (state_ < 0)
        return;
    const AnimPose pose = graph_.states[state_].clip.sample(time_);
    // The time in the state drives both clip and blend: 0.6 s into a 1.5 s blend gives w = 0.4,
    // mixed with the clip's pose at 0.6 s.
    const float w = blend_ > 0.0f ? clamp01(time_ / blend_) : 1.0f;
    Transform& t = transform();
    if (pose.position)
        t.setLocalPosition(w < 1.0f ? lerp(blendPosition_, *pose.position, w) : *pose.position);
    if (pose.rotation) {
        const Quat q = euler(*pose.rotation);
        t.setLocalRotation(w < 1.0f ? slerp(blendRotation_, q, w) : q);
    }
}

}  // namespace sw
