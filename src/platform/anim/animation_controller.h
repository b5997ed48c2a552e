// The animation controller: plays one state's clip on its object's local pose and moves between
// states when triggers are set.
//
// A trigger is a named flag that stays set until a transition that tests it is taken, which
// resets it. A trigger no transition from the current state tests stays set, and fires as soon as
// such a transition becomes reachable. The controller tries its transitions once per frame, in
// authored order, and takes at most one. A transition into the state already playing resets its
// trigger and lets the clip play on (it does not restart it), which is how a graph swallows a
// trigger that arrives when it is no longer wanted.
//
// Scene data (the "controller" field; a transition without "from" leads from any state):
//   { "type": "AnimationController", "controller": {
//       "entry": "Closed",
//       "states": [
//         { "name": "Closed", "keys": [{ "time": 0, "rotation": [0, 0, 0] }] },
//         { "name": "Open", "loop": false, "keys": [{ "time": 0, "rotation": [0, 0, 0] },
//                                                   { "time": 2, "rotation": [0, 0, 80] }] }],
//       "transitions": [
//         { "from": "Closed", "to": "Open", "trigger": "isOpen" },
//         { "to": "Closed", "trigger": "isClose", "blend": 1.5 }] } }
#pragma once

#include <string>
#include <vector>

#include "platform/anim/anim_graph.h"
#include "platform/core/component.h"

namespace sw {

class AnimationController : public Component {
public:
    // Replaces the states and transitions and starts over in the entry state with every trigger
    // reset. A graph with a problem is refused with a log line (false) and the old one kept.
    bool setGraph(AnimGraph graph);
    const AnimGraph& graph() const { return graph_; }

    // A trigger no transition tests is reported on the log and ignored.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;

    // The state playing now (empty without states) and the seconds since it was entered.
    const std::string& stateName() const;
    float stateTime() const { return time_; }
    // Jumps to the start of a state and poses the object at once; triggers are left as they are.
    // False, with a log line, for an unknown state.
    bool play(const std::string& state);

    void awake() override;
    void start() override;
    void update() override;

private:
    friend void registerAnimTypes();

    struct Link {
        int from;  // -1: any state
        int to;
        int trigger;
        float blend;
    };
    // The tables below are made from the graph on first use, so that a controller whose object
    // is still inactive (not yet awake) already takes triggers.
    void build();
    void ensureBuilt() {
        if (!built_)
            build();
    }
    void enter(int state, float blend);
    bool takeTransition();
    void applyPose();
    int triggerIndex(const std::string& name) const;

    AnimGraph graph_;
    bool built_ = false;
    std::vector<Link> links_;
    std::vector<std::string> triggerNames_;
    std::vector<char> triggerSet_;
    int state_ = -1;
    float time_ = 0.0f;
    // The pose the last transition left from, blended out over `blend_` seconds.
    float blend_ = 0.0f;
    Vec3 blendPosition_{0.0f};
    Quat blendRotation_ = kIdentity;
};

}  // namespace sw
