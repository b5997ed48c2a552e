// The authored states and transitions of an animation controller. Each state plays one clip;
// each transition leads from one state (or from any state) to another when its trigger is set.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"

namespace sw {

struct AnimState {
    std::string name;
    AnimClip clip;
};

struct AnimTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::string trigger;
    // Seconds over which the pose moves from where the leaving state left it into the new
    // state's clip; 0 switches at once.
    float blend = 0.0f;

    bool fromAnyState() const { return from.empty(); }
};

struct AnimGraph {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // tried in this order
    std::string entry;                        // the first state; empty: the first listed

    // What makes the graph unusable ("transitions[1]: no state \"Opne\""), or empty when it is
    // sound: no states, a duplicate or empty state name, keys out of time order or driving
    // nothing, a transition naming an unknown state or no trigger, a negative blend.
    std::string problem() const;
    // The index of a state, or -1.
    int stateIndex(const std::string& name) const;
    // The entry state's index (0 when no entry is named).
    int entryIndex() const;
};

}  // namespace sw
