// The base of every component: the moments at which the engine calls it, its enabled flag, and
// the delayed calls and timed sequences it owns.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace sw {

class Engine;
class SceneObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;  // the object's name

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type of this component, or null for an unregistered type.
    const TypeInfo* type() const;

    // --- delayed calls: run a registered operation of this component (or a function) later, in
    // scaled time; cancelled when the component is destroyed ---
    void invoke(const std::string& operation, float delay);
    void invoke(const std::string& name, float delay, std::function<void()> call);
    void invokeRepeating(const std::string& operation, float delay, float period);
    void invokeRepeating(const std::string& name, float delay, float period,
                         std::function<void()> call);
    bool isInvoking(const std::string& name) const;
    void cancelInvoke();
    void cancelInvoke(const std::string& name);

    // --- timed sequences: run at once up to the first wait; stop when the object is deactivated
    // or the component destroyed. Refused (with a log line) on an inactive object ---
    bool startSequence(Sequence sequence);
    void stopAllSequences();

    // --- the moments the engine calls; all optional ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    // Reaching one of these three means the type does not take part in that walk: the scene
    // leaves it out from then on, every component of the type. So an override never calls them.
    virtual void update() { idle_ |= kIdleUpdate; }
    virtual void fixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void lateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class TypeRegistry;

    static constexpr unsigned char kIdleUpdate = 1;
    static constexpr unsigned char kIdleFixedUpdate = 2;
    static constexpr unsigned char kIdleLateUpdate = 4;

    SceneObject* object_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool notifiedEnabled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyMarked_ = false;
    bool removed_ = false;    // out of the scene's lists, about to be deleted
    unsigned char idle_ = 0;  // the walks this component's type was found not to take part in
};

}  // namespace sw
