// A scene object: name, tag, layer, active state, place in the hierarchy, transform, and the
// components it carries.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace sw {

class Engine;
class Scene;

class SceneObject : public Tracked {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);  // 0 … 31; other values are clamped with a log line

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    SceneObject* root();
    // Re-parents this object (null: to the top level). The world pose is kept unless told not to.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    bool isChildOf(const SceneObject& ancestor) const;
    // A descendant by path relative to this object ("B/C"); reaches inactive objects.
    SceneObject* findChild(std::string_view path) const;
    // "Root/B/C" from the top of the hierarchy.
    std::string path() const;

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // The first component that is a T (a derived class counts). The answer, found or not, is
    // kept per type until the object's components change, so that per-frame lookups cost a short
    // scan of pointers instead of a cast per component.
    template <class T>
    T* getComponent() const {
        const void* key = &TypeKey<T>::id;
        for (const Lookup& l : lookups_)
            if (l.type == key)
                return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_) {
            found = dynamic_cast<T*>(c.get());
            if (found)
                break;
        }
        lookups_.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        return out;
    }
    // This object and its descendants in hierarchy order; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy_)
            if (T* t = getComponent<T>())
                return t;
        for (auto* child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The engine this object lives in; null while it is still being built by the loader.
    Engine* engine() const { return engine_; }
    bool inScene() const { return scene_ != nullptr; }
    bool destroyMarked() const { return destroyMarked_; }
    bool survivesLoads() const { return survivesLoads_; }

private:
    friend class Scene;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy_)
            for (auto* t : getComponents<T>())
                out.push_back(t);
        for (auto* child : children_)
            child->collectInChildren<T>(out, includeInactive);
    }
    // One address per type, unique across the program, to key the lookup cache.
    template <class T>
    struct TypeKey {
        static constexpr char id = 0;
    };
    struct Lookup {
        const void* type;
        void* found;  // the T*, or null when the object has none
    };

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    // Forgets the cached lookups; called whenever the component list changes.
    void componentsChanged() { lookups_.clear(); }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only once in a scene
    bool destroyMarked_ = false;
    bool survivesLoads_ = false;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    // Next to each other: what reading a pose touches, which bodies and components do for
    // thousands of objects every step (and the engine, which components ask for their time).
    Engine* engine_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform transform_{*this};
    Scene* scene_ = nullptr;
};

}  // namespace sw
