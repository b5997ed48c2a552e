// The live set of scene objects: adopting built objects, the component lifecycle (awake, enable,
// start, disable, destroy), the per-frame component walks, end-of-frame destruction, and lookups
// by name, path, tag and component type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"

namespace sw {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new empty object at the top level, active, in this scene (awake runs as components are
    // added).
    SceneObject& create(std::string name = "Object");
    // Takes objects built outside the scene (by the loader): `objects` holds every object of the
    // trees, parents before children. Active ones awake and enable now; starts follow.
    void adopt(std::vector<std::unique_ptr<SceneObject>> objects);

    // Marks an object (and its children) to be destroyed at the end of the frame, or after
    // `delay` scaled seconds.
    void destroy(SceneObject& object, float delay = 0.0f);
    void destroy(Component& component);
    // Marks a root object and its children to survive scene loads.
    void keepOnLoad(SceneObject& object);

    // --- lookups; the scene order is the top-level objects in creation order, each followed by
    // its children depth first ---
    // An active object by name, or by path "A/B/C" from a top-level object.
    SceneObject* find(std::string_view nameOrPath) const;
    // An object by path from a top-level object, active or not.
    SceneObject* findPath(std::string_view path) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findFirst() const {
        for (auto* root : roots_)
            if (T* t = root->getComponentInChildren<T>(false))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll() const {
        std::vector<T*> out;
        for (auto* root : roots_)
            for (T* t : root->getComponentsInChildren<T>(false))
                out.push_back(t);
        return out;
    }
    const std::vector<SceneObject*>& roots() const { return roots_; }
    int objectCount() const { return static_cast<int>(objects_.size()); }
    // Changes whenever what the lookups can find may have changed: objects or components added
    // or removed, an object activated or deactivated, or moved in the hierarchy. Values are
    // unique across scenes, so a value kept from one scene never matches another. A new tag or
    // layer counts too.
    std::uint64_t revision() const { return revision_; }

    // --- used by the engine's frame and by objects and components ---
    void runPendingStarts();
    void updateAll();
    void fixedUpdateAll();
    void lateUpdateAll();
    // Removes what was marked for destruction (and what delayed destruction made due).
    void destroyMarked();
    // Destroys every object that does not survive loads, at once, with notifications.
    void unloadAllButSurvivors();
    void destroyEverything();

    void attached(SceneObject& object, Component& component);
    void activeChanged(SceneObject& object);
    void enabledChanged(Component& component);
    void reparented(SceneObject& object, SceneObject* oldParent);
    void retagged() { bumpRevision(); }
    void relayered() { bumpRevision(); }

private:
    void registerTree(SceneObject& object);
    void markActive(SceneObject& object, std::vector<Ref<SceneObject>>& changed);
    void notifyActive(const std::vector<Ref<SceneObject>>& changed);
    void wake(Component& component);
    void notifyEnabled(Component& component, bool enabled);
    void markTree(SceneObject& object);
    void release(std::vector<SceneObject*>& doomed);
    void list(Component& component);
    void walk(std::vector<Component*>& members, unsigned char idleBit, void (Component::*moment)());
    void bumpRevision() { revision_ = ++lastRevision_; }

    inline static std::uint64_t lastRevision_ = 0;

    Engine& engine_;
    std::uint64_t revision_ = ++lastRevision_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;  // creation order
    // What each walk calls, in creation order: every component at first, less those whose type
    // turned out to leave that moment alone. Most components take part in one walk or none.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    // The answers of findWithTag at a revision: a tag is looked for by a few objects every
    // frame, and the answer stays until the revision moves.
    struct TagLookup {
        std::string tag;
        SceneObject* found;
        std::uint64_t revision;
    };
    mutable std::vector<TagLookup> tagLookups_;
    std::vector<Ref<Component>> pendingStarts_;
    struct Delayed {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<Ref<SceneObject>> doomedObjects_;
    std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace sw
