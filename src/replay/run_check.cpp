/*
 * Folds the end state of a run into running FNV-1a hashes: each call takes the hash so far, so the
 * order in which bodies or entries are visited counts as much as their values.
 */
#include "replay/run_check.h"

#include "platform/core/fnv.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/settings_store.h"

namespace replay {

uint64_t bodyHash(const sw::Scene& scene) {
    uint64_t h = sw::kFnvStart;
    for (const sw::RigidBody* body : scene.findAll<sw::RigidBody>()) {
        const sw::SceneObject& o = body->object();
        h = sw::fnv1a(h, o.name().data(), o.name().size());
        const sw::Pose p = o.transform().worldPose();
        const sw::Vec3 v = body->velocity();
        // The floats go in by their bytes, with no tolerance, so a difference in the last bit of
        // one component changes the hash.
        const float f[10] = {p.position.x, p.position.y, p.position.z, p.rotation.w, p.rotation.x,
                             p.rotation.y, p.rotation.z, v.x,          v.y,          v.z};
        h = sw::fnv1a(h, f, sizeof f);
    }
    return h;
}

uint64_t storeHash(const sw::SettingsStore& store) {
    uint64_t h = sw::kFnvStart;
    for (const sw::SettingsStore::Entry& e : store.entries()) {
        if (e.key == "WindowWidth" || e.key == "WindowHeight" || e.key == "Fullscreen")
            continue;
        h = sw::fnv1a(h, e.key.data(), e.key.size() + 1);
        // The type goes in before the value, so an integer 0 and a float 0.0 under the same key
        // hash differently.
        h = sw::fnv1a(h, &e.isFloat, sizeof e.isFloat);
        if (e.isFloat)
            h = sw::fnv1a(h, &e.floatValue, sizeof e.floatValue);
        else
            h = sw::fnv1a(h, &e.intValue, sizeof e.intValue);
    }
    return h;
}

}  // namespace replay
