/*
 * Keeps a scene object's state and its links to parent, children and components in step with the
 * scene it is in. The setters return early when nothing changes, otherwise store the value and
 * then tell the scene; an object without a scene changes silently. Parent and child links are
 * plain pointers that setParent changes on both sides, while the object owns its components.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace sw {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Components go first: their destructors may still look at the object.
SceneObject::~SceneObject() {
    componentsChanged();
    components_.clear();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::line("Layer " + std::to_string(layer) + " of \"" + name_ + "\" is out of 0 … 31");
        layer = std::clamp(layer, 0, 31);
    }
    // Compared after clamping: 40 on an object already at 31 is logged, but the scene hears
    // nothing.
    if (layer_ == layer)
        return;
    layer_ = layer;
    if (scene_)
        scene_->relayered();
}

void SceneObject::setTag(std::string tag) {
    if (tag_ == tag)
        return;
    tag_ = std::move(tag);
    if (scene_)
        scene_->retagged();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    if (scene_)
        scene_->activeChanged(*this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_)
        return;
    // isChildOf counts the object itself, so this also refuses an object as its own parent. A
    // cycle would make root() and path() run without end.
    if (parent && parent->isChildOf(*this)) {
        Log::line("Cannot make \"" + name_ + "\" a child of its own descendant \"" + parent->name_ +
                  "\"");
        return;
    }
    // Taken before the links change, because the world pose depends on the old parent.
    Pose world = transform_.worldPose();
    SceneObject* old = parent_;
    if (old)
        std::erase(old->children_, this);
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    if (keepWorldPose) {
        transform_.setPosition(world.position);
        transform_.setRotation(world.rotation);
        Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3(1.0f);
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. A parent axis of 0 gives
        // 0 instead of a division by zero.
        transform_.setLocalScale(
            {div(world.scale.x, ps.x), div(world.scale.y, ps.y), div(world.scale.z, ps.z)});
    }
    if (scene_)
        scene_->reparented(*this, old);
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        const SceneObject* next = nullptr;
        // The first child with the name wins and there is no way back: if only the second of two
        // children "B" has a "C", "B/C" gives null. An empty path or "." gives the object itself.
        for (auto* c : o->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        o = next;
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    attach(std::move(component));
    return ref;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the scene is told, so the component can already reach its object.
    // The pointer must not be null.
    c.object_ = this;
    components_.push_back(std::move(component));
    componentsChanged();
    if (scene_)
        scene_->attached(*this, c);
}

}  // namespace sw
