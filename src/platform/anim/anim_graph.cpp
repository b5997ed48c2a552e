/*
 * Checks an authored graph and resolves its state names to indexes. The check covers states with
 * their clips, then the entry, then the transitions, and stops at the first problem, prefixing it
 * with its place in the list where there is one. Duplicate detection, the entry and both ends of a
 * transition rest on the same name lookup.
 */
#include "platform/anim/anim_graph.h"

#include <cmath>

#include "platform/core/quote.h"

namespace sw {

namespace {

std::string clipProblem(const AnimClip& clip) {
    float previous = 0.0f;
    for (size_t k = 0; k < clip.keys.size(); ++k) {
        const AnimKey& key = clip.keys[k];
        const std::string where = "keys[" + std::to_string(k) + "]: ";
        if (!std::isfinite(key.time) || key.time < 0.0f)
            return where + "a key's time must be 0 or more";
        // Equal times are refused too, so no two neighbouring keys leave sampleChannel() a zero
        // span to divide by.
        if (k > 0 && key.time <= previous)
            return where + "keys must be in ascending time";
        if (!key.position && !key.rotation)
            return where + "a key needs a position or a rotation";
        previous = key.time;
    }
    return {};
}

}  // namespace

int AnimGraph::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimGraph::entryIndex() const {
    // Gives 0 even when there are no states, so a caller must check for an empty list before
    // indexing with it.
    return entry.empty() ? 0 : stateIndex(entry);
}

std::string AnimGraph::problem() const {
    if (states.empty())
        return "a controller needs at least one state";
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]: ";
        if (states[i].name.empty())
            return where + "a state needs a name";
        // The lookup returns the first match, so a repeated name finds an earlier index: with A,
        // B, A the check at i = 2 gets 0.
        if (stateIndex(states[i].name) != static_cast<int>(i))
            return where + "a second state named " + sw::quoted(states[i].name);
        if (std::string p = clipProblem(states[i].clip); !p.empty())
            return where + p;
    }
    if (!entry.empty() && stateIndex(entry) < 0)
        return "entry: no state " + sw::quoted(entry);
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimTransition& t = transitions[i];
        const std::string where = "transitions[" + std::to_string(i) + "]: ";
        if (!t.fromAnyState() && stateIndex(t.from) < 0)
            return where + "no state " + sw::quoted(t.from);
        if (stateIndex(t.to) < 0)
            return where + "no state " + sw::quoted(t.to);
        if (t.trigger.empty())
            return where + "a transition needs a trigger";
        // NaN compares false with everything and would pass the second test alone.
        if (!std::isfinite(t.blend) || t.blend < 0.0f)
            return where + "a blend must be 0 or more";
    }
    return {};
}

}  // namespace sw
