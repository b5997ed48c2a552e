/*
 * Reads a controller's graph from JSON and registers the component with the scene loader. The
 * graph reader descends through states and transitions to single keys; at each level the key names
 * are checked first, then required and optional values are read. Only once the whole graph is
 * filled in is it checked for consistency.
 */
#include "platform/anim/anim_types.h"

#include <initializer_list>
#include <string_view>

#include "platform/anim/anim_readers.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/quote.h"
#include "platform/core/type_builder.h"

namespace sw {

namespace {

using nlohmann::json;

// Refuses keys outside `known` (comments, "//…", aside), so that a misspelt key is not silently
// ignored.
void checkKeys(const json& j, LoadContext& ctx, const char* what,
               std::initializer_list<std::string_view> known) {
    if (!j.is_object())
        ctx.fail(std::string("expected ") + what + ", got " + jsonTypeName(j));
    for (auto& [key, value] : j.items()) {
        // A match at position 0 means the key starts with the two slashes; slashes further in do
        // not make it a comment.
        if (key.rfind("//", 0) == 0)
            continue;
        bool ok = false;
        for (std::string_view k : known)
            ok = ok || key == k;
        if (!ok)
            ctx.fail("unknown key " + sw::quoted(key) + " in " + what);
    }
}

template <class T>
void readKey(const json& j, LoadContext& ctx, const char* key, T& out) {
    // A missing key leaves `out` untouched, so the default the struct gave it stands, such as a
    // blend of 0.
    if (auto it = j.find(key); it != j.end()) {
        LoadPlace p(ctx, key);
        readValue(*it, ctx, out);
    }
}

template <class T>
void readRequired(const json& j, LoadContext& ctx, const char* key, T& out, const char* what) {
    if (!j.contains(key))
        ctx.fail(std::string(what) + " needs \"" + key + "\"");
    readKey(j, ctx, key, out);
}

}  // namespace

void readValue(const json& j, LoadContext& ctx, AnimKey& out) {
    checkKeys(j, ctx, "a key", {"time", "position", "rotation"});
    readRequired(j, ctx, "time", out.time, "a key");
    // The optional is set only when the key is present, since sampleChannel() skips unset
    // channels. Filling in a zero vector instead would pull the object towards the origin at this
    // key.
    if (j.contains("position")) {
        Vec3 v(0.0f);
        readKey(j, ctx, "position", v);
        out.position = v;
    }
    if (j.contains("rotation")) {
        Vec3 v(0.0f);
        readKey(j, ctx, "rotation", v);
        out.rotation = v;
    }
}

void readValue(const json& j, LoadContext& ctx, AnimState& out) {
    checkKeys(j, ctx, "a state", {"name", "loop", "keys"});
    readRequired(j, ctx, "name", out.name, "a state");
    // In the scene data "loop" and "keys" sit beside the name, but they belong to the state's
    // clip.
    readKey(j, ctx, "loop", out.clip.loop);
    readKey(j, ctx, "keys", out.clip.keys);
}

void readValue(const json& j, LoadContext& ctx, AnimTransition& out) {
    checkKeys(j, ctx, "a transition", {"from", "to", "trigger", "blend"});
    readKey(j, ctx, "from", out.from);
    readRequired(j, ctx, "to", out.to, "a transition");
    readRequired(j, ctx, "trigger", out.trigger, "a transition");
    readKey(j, ctx, "blend", out.blend);
}

void readValue(const json& j, LoadContext& ctx, AnimGraph& out) {
    checkKeys(j, ctx, "a controller", {"entry", "states", "transitions"});
    // Clears earlier contents, because absent keys are not written: without this an old entry name
    // could survive and be looked up among the new states.
    out = AnimGraph{};
    readKey(j, ctx, "entry", out.entry);
    readKey(j, ctx, "states", out.states);
    readKey(j, ctx, "transitions", out.transitions);
    // Must come after all three reads, as the entry and the transitions refer to states by name.
    if (std::string problem = out.problem(); !problem.empty())
        ctx.fail(problem);
}

void registerAnimTypes() {
    // Makes repeated calls harmless: the type is registered on the first one only.
    static bool done = false;
    if (done)
        return;
    done = true;

    // The field is bound to graph_ itself, not to setGraph(), so the lookup tables of a loaded
    // controller are built later by ensureBuilt().
    registerType<AnimationController>("AnimationController")
        .field("controller", &AnimationController::graph_)
        .op("SetTrigger", &AnimationController::setTrigger)
        .op("ResetTrigger", &AnimationController::resetTrigger);
}

}  // namespace sw
