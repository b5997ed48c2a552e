/*
 * Owns a scene's objects and drives the callbacks of their components. objects_ holds the
 * ownership; roots_, components_ and the three update lists are raw pointers that must drop an
 * entry before its target is deleted. A change of activity first sets flags through the subtree
 * and then notifies; the first enable also queues the start, which runPendingStarts delivers and
 * the update walks wait for. Destruction is split as well: destroy marks and queues, and
 * destroyMarked later runs the callbacks and frees the memory. Structural changes bump revision_,
 * which tells findWithTag whether an earlier answer still holds.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

// Done in the destructor's body, while the lists and the queues that onDisable and onDestroy may
// reach through the scene still exist.
Scene::~Scene() {
    destroyEverything();
}

// The new object is a top-level one and active at once. It goes through no notification, because a
// component added later is woken by attached.
SceneObject& Scene::create(std::string name) {
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject& o = *owned;
    o.engine_ = &engine_;
    o.scene_ = this;
    o.activeInHierarchy_ = true;
    objects_.push_back(std::move(owned));
    roots_.push_back(&o);
    bumpRevision();
    return o;
}

// Takes over objects whose parent links are already set. They should arrive with
// activeInHierarchy_ false, since collectChanged passes over an object whose flag already has the
// right value and would leave its components asleep.
void Scene::adopt(std::vector<std::unique_ptr<SceneObject>> objects) {
    std::unordered_set<const SceneObject*> batch;
    for (auto& owned : objects)
        batch.insert(owned.get());
    // The tops of the adopted trees: top-level objects, and objects placed under an object that
    // is already in the scene.
    std::vector<Ref<SceneObject>> tops;
    for (auto& owned : objects) {
        SceneObject& o = *owned;
        o.engine_ = &engine_;
        o.scene_ = this;
        for (auto& c : o.components_)
            list(*c);
        if (!o.parent_)
            roots_.push_back(&o);
        // An object whose parent is in the batch is reached through that parent, so listing it
        // here would only repeat the walk.
        if (!o.parent_ || !batch.count(o.parent_))
            tops.push_back(&o);
        objects_.push_back(std::move(owned));
    }
    bumpRevision();
    // Every adopted object is in place and active before the first awake, so that an awake can
    // find any object of the new set by name, tag or type.
    std::vector<Ref<SceneObject>> changed;
    for (auto& top : tops)
        if (SceneObject* o = top.get())
            markActive(*o, changed);
    notifyActive(changed);
}

namespace {

// Per type, the walks it was found to leave alone (the bits of Component::idle_): a fact about
// the type, so that components made later, and those waiting on inactive objects, are left out
// of those walks from the start.
std::unordered_map<std::type_index, unsigned char>& idleTypes() {
    static std::unordered_map<std::type_index, unsigned char> types;
    return types;
}

// typeid on a reference looks up the dynamic type, so the bits belong to the concrete component
// class. A type not yet recorded gives 0, meaning that it takes part in every walk.
unsigned char knownIdle(const Component& component) {
    const auto found = idleTypes().find(std::type_index(typeid(component)));
    return found == idleTypes().end() ? 0 : found->second;
}

}  // namespace

void Scene::list(Component& component) {
    component.idle_ |= knownIdle(component);
    components_.push_back(&component);
    if (!(component.idle_ & Component::kIdleUpdate))
        updaters_.push_back(&component);
    if (!(component.idle_ & Component::kIdleFixedUpdate))
        fixedUpdaters_.push_back(&component);
    if (!(component.idle_ & Component::kIdleLateUpdate))
        lateUpdaters_.push_back(&component);
}

// On an inactive object the component is only listed; its awake waits until notifyActive reaches
// it.
void Scene::attached(SceneObject& object, Component& component) {
    list(component);
    bumpRevision();
    if (object.activeInHierarchy_)
        wake(component);
}

// Gives a component its single awake and then, if it is enabled on an active object, its onEnable.
// Calling it again is harmless to a component that has had both, as the flags turn the repeat into
// nothing.
void Scene::wake(Component& c) {
    Ref<Component> guard(&c);
    if (!c.awoken_) {
        // Set before the call, so that a wake triggered from inside awake does not run it a second
        // time.
        c.awoken_ = true;
        c.awake();
        if (!guard)
            return;
    }
    // The state is read afresh because awake may have disabled or destroyed the component, or
    // already brought about its onEnable through enabledChanged.
    if (c.enabled_ && c.object_->activeInHierarchy_ && !c.notifiedEnabled_ && !c.destroyMarked_)
        notifyEnabled(c, true);
}

// Records the new state before the callback, so that code run by the callback sees it and does not
// notify twice. startQueued_ keeps a component that is switched off and on before its start from
// standing in the queue twice.
void Scene::notifyEnabled(Component& c, bool enabled) {
    c.notifiedEnabled_ = enabled;
    if (enabled) {
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
        c.onEnable();
    } else {
        c.onDisable();
    }
}

void Scene::enabledChanged(Component& c) {
    // Nothing is lost by returning here: once the object becomes active, wake reads enabled_
    // itself.
    if (!c.awoken_ || !c.object_->activeInHierarchy_)
        return;
    if (c.enabled_ && !c.notifiedEnabled_)
        notifyEnabled(c, true);
    else if (!c.enabled_ && c.notifiedEnabled_)
        notifyEnabled(c, false);
}

namespace {

// Sets the hierarchy flag through the subtree and lists the objects whose flag changed.
void collectChanged(SceneObject& o, bool parentActive, std::vector<Ref<SceneObject>>& out,
                    auto& setFlag) {
    bool now = parentActive && o.activeSelf();
    // A child's flag depends on the flags above it, so an unchanged flag means that the subtree
    // below is already right. For example, activating a parent stops at a child that is itself
    // switched off, and the child's descendants stay inactive.
    if (now == o.activeInHierarchy())
        return;
    setFlag(o, now);
    out.push_back(&o);
    for (auto* child : o.children())
        collectChanged(*child, now, out, setFlag);
}

}  // namespace

void Scene::activeChanged(SceneObject& object) {
    std::vector<Ref<SceneObject>> changed;
    markActive(object, changed);
    notifyActive(changed);
}

// Sets flags without calling into components, which lets adopt finish all its trees before the
// first awake. A top-level object counts as having an active parent.
void Scene::markActive(SceneObject& object, std::vector<Ref<SceneObject>>& changed) {
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    auto setFlag = [](SceneObject& o, bool v) { o.activeInHierarchy_ = v; };
    const size_t before = changed.size();
    collectChanged(object, parentActive, changed, setFlag);
    if (changed.size() != before)
        bumpRevision();
}

void Scene::notifyActive(const std::vector<Ref<SceneObject>>& changed) {
    for (auto& ref : changed) {
        SceneObject* o = ref.get();
        if (!o)
            continue;
        // Index walk: a notification may add components to the object.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Reads the flag as it is now, not as it was when marked, because an earlier callback
            // in this loop may have switched the object again.
            if (o->activeInHierarchy_) {
                wake(c);
            } else {
                if (c.notifiedEnabled_)
                    notifyEnabled(c, false);
                // Sequences stop even for a disabled component. Scheduled calls are not cancelled
                // here; that happens on destruction.
                engine_.scheduler().stopSequences(c);
            }
        }
    }
}

// Expects object.parent_ to hold the new parent already; a null oldParent means that the object
// was top-level. The activity is worked out again because the new parent may differ from the old
// one in it.
void Scene::reparented(SceneObject& object, SceneObject* oldParent) {
    bumpRevision();
    if (!oldParent)
        std::erase(roots_, &object);
    if (!object.parent_)
        roots_.push_back(&object);
    activeChanged(object);
}

void Scene::keepOnLoad(SceneObject& object) {
    if (object.parent_) {
        Log::line("Only top-level objects survive scene loads; \"" + object.name_ +
                  "\" is a child of \"" + object.parent_->name_ + "\"");
        return;
    }
    // unloadAllButSurvivors reads this flag on roots only, and the whole subtree stays with its
    // root.
    object.survivesLoads_ = true;
}

// A delayed destroy leaves the object unmarked until it is due: asked at time 10 with delay 0.5,
// it is taken by the first destroyMarked at about 10.5. If the object goes earlier, the entry's
// reference is empty and the entry is dropped.
void Scene::destroy(SceneObject& object, float delay) {
    if (delay > 0.0f) {
        delayedDestroys_.push_back({&object, engine_.time().time() + delay});
        return;
    }
    if (object.destroyMarked_)
        return;
    markTree(object);
    doomedObjects_.push_back(&object);
}

// Marks objects but not their components, whose own mark is what release checks before it calls
// onDestroy.
void Scene::markTree(SceneObject& object) {
    object.destroyMarked_ = true;
    for (auto* child : object.children_)
        markTree(*child);
}

void Scene::destroy(Component& component) {
    if (component.destroyMarked_)
        return;
    component.destroyMarked_ = true;
    doomedComponents_.push_back(&component);
}

void Scene::runPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapping gives the starts below an empty queue to add to, instead of growing the list
        // being walked. The outer loop then runs those new starts within this same call.
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c)
                continue;
            // Cleared before the checks, so that a component skipped as disabled can be queued
            // again by its next enable.
            c->startQueued_ = false;
            // Disabled again before its start: the next enable queues it anew.
            if (c->started_ || !c->notifiedEnabled_)
                continue;
            c->started_ = true;
            c->start();
        }
    }
}

// The walks take the length at their start: components added during a walk get their first
// call in the next frame. A component found idle in a walk is left out of it from then on, and
// so is every other of its type; the list closes up after the walk, in the same order.
void Scene::walk(std::vector<Component*>& members, unsigned char idleBit,
                 void (Component::*moment)()) {
    const size_t n = members.size();
    bool learned = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = members[i];
        if (!c)
            continue;
        if (c->idle_ & idleBit) {
            idleTypes()[std::type_index(typeid(*c))] |= idleBit;
            // Emptied rather than erased, so that the remaining indices below n keep pointing at
            // the same components.
            members[i] = nullptr;
            learned = true;
            continue;
        }
        // Leaves out disabled components and those whose start is still pending, so no update
        // comes before start.
        if (c->notifiedEnabled_ && c->started_)
            (c->*moment)();
    }
    if (!learned)
        return;
    std::erase_if(members, [idleBit](Component* c) {
        if (!c)
            return true;
        // This takes over whatever is known of the type, including bits for the other walks; those
        // lists drop the component when their own walk meets the bit.
        c->idle_ |= knownIdle(*c);
        return (c->idle_ & idleBit) != 0;
    });
}

void Scene::updateAll() {
    walk(updaters_, Component::kIdleUpdate, &Component::update);
}

void Scene::fixedUpdateAll() {
    walk(fixedUpdaters_, Component::kIdleFixedUpdate, &Component::fixedUpdate);
}

void Scene::lateUpdateAll() {
    walk(lateUpdaters_, Component::kIdleLateUpdate, &Component::lateUpdate);
}

void Scene::destroyMarked() {
    // The small allowance lets a destroy that falls due at this very moment go now, even if
    // rounding put its time slightly later.
    const double now = engine_.time().time() + kTimeEpsilon;
    for (auto& d : delayedDestroys_)
        if (d.due <= now)
            if (SceneObject* o = d.object.get())
                destroy(*o);
    std::erase_if(delayedDestroys_, [now](const Delayed& d) { return d.due <= now || !d.object; });

    // A destroy notification may destroy more: keep going until nothing is left.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        // Components go before objects, so each one's owner is still there while it is taken out
        // of the owner's list.
        std::vector<Ref<Component>> comps;
        comps.swap(doomedComponents_);
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c)
                continue;
            // A component that was enabled gets onDisable before onDestroy, and one that never
            // awoke gets no onDestroy.
            if (c->notifiedEnabled_)
                notifyEnabled(*c, false);
            if (c->awoken_)
                c->onDestroy();
            // Comes after the callbacks, so that anything they scheduled for this component is
            // cancelled as well.
            engine_.scheduler().cancel(*c);
            engine_.scheduler().stopSequences(*c);
            c->removed_ = true;
            // These lists hold raw pointers and must let go before the deletion below.
            // pendingStarts_ holds references, which runPendingStarts checks for itself.
            for (auto* members : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
                std::erase(*members, c);
            // Erasing it from its owner's list deletes it: keep the owner first.
            SceneObject* owner = c->object_;
            std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
            owner->componentsChanged();
            bumpRevision();
        }

        std::vector<Ref<SceneObject>> objs;
        objs.swap(doomedObjects_);
        std::vector<SceneObject*> doomed;
        for (auto& ref : objs)
            if (SceneObject* o = ref.get())
                doomed.push_back(o);
        release(doomed);
    }
}

namespace {

// Parents come before their children, which is also the order in which release runs the callbacks.
void preOrder(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (auto* c : o.children())
        preOrder(*c, out);
}

}  // namespace

// Works in two passes: callbacks run first, with the whole tree still linked, and only then are
// objects unlinked and deleted.
void Scene::release(std::vector<SceneObject*>& doomed) {
    std::vector<SceneObject*> all;
    for (auto* o : doomed) {
        // A subtree whose ancestor is also doomed goes with that ancestor.
        bool covered = false;
        // If a child was destroyed first and its parent afterwards, both are queued; without this
        // check the child would be listed twice.
        for (SceneObject* p = o->parent_; p; p = p->parent_)
            if (std::find(doomed.begin(), doomed.end(), p) != doomed.end())
                covered = true;
        if (!covered)
            preOrder(*o, all);
    }
    // References, because the callbacks below may run arbitrary component code.
    std::vector<Ref<SceneObject>> refs(all.begin(), all.end());
    for (auto& ref : refs) {
        SceneObject* o = ref.get();
        if (!o)
            continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.notifiedEnabled_)
                notifyEnabled(c, false);
            if (c.awoken_ && !c.destroyMarked_) {
                // Set before the call, so that a destroy of this component from its own onDestroy
                // returns at once instead of queueing it.
                c.destroyMarked_ = true;
                c.onDestroy();
            }
            engine_.scheduler().cancel(c);
            engine_.scheduler().stopSequences(c);
        }
    }
    bumpRevision();
    std::vector<SceneObject*> batch;
    for (auto& ref : refs)
        if (SceneObject* o = ref.get()) {
            batch.push_back(o);
            // A null scene_ is the sign for the steps below that this object is going; removed_
            // does the same for components.
            o->scene_ = nullptr;
            o->activeInHierarchy_ = false;
            for (auto& c : o->components_)
                c->removed_ = true;
        }
    // The null test is needed because walk empties entries and closes the list up only at its end.
    for (auto* members : {&components_, &updaters_, &fixedUpdaters_, &lateUpdaters_})
        std::erase_if(*members, [](Component* c) { return c && c->removed_; });
    for (SceneObject* o : batch) {
        // Children of objects in the same batch go with their parent's list.
        if (o->parent_ && o->parent_->scene_)
            std::erase(o->parent_->children_, o);
        if (!o->parent_)
            std::erase(roots_, o);
    }
    // This frees the objects, so it comes last: the steps above still read their parents and
    // components.
    std::erase_if(objects_, [](auto& p) { return p->scene_ == nullptr; });
}

void Scene::unloadAllButSurvivors() {
    for (auto* root : std::vector<SceneObject*>(roots_))
        if (!root->survivesLoads_)
            destroy(*root);
    destroyMarked();
}

// Unlike unloadAllButSurvivors, this takes the roots marked to survive loads too.
void Scene::destroyEverything() {
    for (auto* root : std::vector<SceneObject*>(roots_))
        destroy(*root);
    destroyMarked();
}

}  // namespace sw

namespace sw {

namespace {

// Searches depth first and skips everything below an inactive object, since nothing under it can
// be active in the hierarchy.
SceneObject* firstActive(SceneObject& o, auto&& match) {
    if (!o.activeInHierarchy())
        return nullptr;
    if (match(o))
        return &o;
    for (auto* c : o.children())
        if (SceneObject* r = firstActive(*c, match))
            return r;
    return nullptr;
}

void allActive(SceneObject& o, auto&& match, std::vector<SceneObject*>& out) {
    if (!o.activeInHierarchy())
        return;
    if (match(o))
        out.push_back(&o);
    for (auto* c : o.children())
        allActive(*c, match, out);
}

}  // namespace

// For "a/b/c" the root must be named "a" and findChild gets "b/c". If that root has no such child,
// the search goes on to the next root of the same name. Activity plays no part here; find tests it
// on the result.
SceneObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto* r : roots_) {
        if (r->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return r;
        if (SceneObject* o = r->findChild(path.substr(slash + 1)))
            return o;
    }
    return nullptr;
}

SceneObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (auto* r : roots_)
        if (SceneObject* o =
                firstActive(*r, [&](SceneObject& x) { return x.name() == nameOrPath; }))
            return o;
    return nullptr;
}

// An answer is reused while revision_ stands still, including the answer that no object has the
// tag. A change that could alter the result therefore has to bump the revision, or an old pointer
// would be returned.
SceneObject* Scene::findWithTag(std::string_view tag) const {
    TagLookup* kept = nullptr;
    for (TagLookup& l : tagLookups_)
        if (l.tag == tag) {
            if (l.revision == revision_)
                return l.found;
            kept = &l;
        }
    SceneObject* found = nullptr;
    for (auto* r : roots_)
        if ((found = firstActive(*r, [&](SceneObject& x) { return x.tag() == tag; })))
            break;
    // Only a handful of tags are looked for over and over; the others may go.
    constexpr size_t kKeptTags = 8;
    if (!kept) {
        // A ninth tag pushes out the entry that was added first, however recently it was used.
        if (tagLookups_.size() == kKeptTags)
            tagLookups_.erase(tagLookups_.begin());
        kept = &tagLookups_.emplace_back(TagLookup{std::string(tag), nullptr, 0});
    }
    kept->found = found;
    kept->revision = revision_;
    return found;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto* r : roots_)
        allActive(
            *r, [&](SceneObject& x) { return x.tag() == tag; }, out);
    return out;
}

}  // namespace sw
