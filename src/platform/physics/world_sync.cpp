// Bringing the Bullet world up to date with the scene before a step or a query: which body each
// collider belongs to, where colliders sit, and poses that game code moved.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace sw {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::Placement;

namespace {

// The collider's centre and rotation in its body's object frame (position and rotation, not
// scale), from the local poses between them: free of the rounding that going through world
// poses would bring as the body moves, so an unmoved collider keeps exactly the same placement.
Placement placementIn(const ColliderRecord& c, const SceneObject& owner, Vec3 ownerScale) {
    Placement p;
    if (&c.component->object() == &owner) {
        p.position = ownerScale * c.component->center();
        p.scale = glm::abs(ownerScale);
        return p;
    }
    Pose chain;
    for (const SceneObject* o = &c.component->object(); o && o != &owner; o = o->parent()) {
        const Pose& local = o->transform().localPose();
        chain.position = transformPoint(local, chain.position);
        chain.rotation = local.rotation * chain.rotation;
        chain.scale = local.scale * chain.scale;
    }
    p.position = ownerScale * transformPoint(chain, c.component->center());
    p.rotation = chain.rotation;
    p.scale = glm::abs(ownerScale * chain.scale);
    return p;
}

// What the world pose of `object` follows: the change counts of its transform and its parents'.
uint32_t chainChanges(const SceneObject& object) {
    uint32_t sum = 0;
    for (const SceneObject* o = &object; o; o = o->parent())
        sum += o->transform().changeCount();
    return sum;
}

template <class T>
void insertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->id < y->id; });
    list.insert(at, item);
}

}  // namespace

void PhysicsWorld::Impl::sync() {
    resolveOwners();
    for (auto& b : bodies)
        syncBody(*b);
    syncStatics();
}

void PhysicsWorld::Impl::syncStatics() {
    for (ColliderRecord* c : statics) {
        // Placed as the transforms on its way up still are: nothing to look at.
        if (c->chainCounted && !c->shapeDirty && (c->inWorld || !c->shape) &&
            chainChanges(*c->sceneObject) == c->chainChanges)
            continue;
        syncStatic(*c);
    }
    if (filtersDirty)
        refilterAll();
    filtersDirty = false;
    structureDirty = false;
}

BodyRecord* PhysicsWorld::Impl::findOwner(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        auto it = bodyOf.find(o);
        if (it != bodyOf.end())
            return it->second;
    }
    return nullptr;
}

// Objects may have been re-parented, re-layered or switched to triggers since the last look.
// Re-parenting and new layers show as a new scene revision, the rest as a collider change.
void PhysicsWorld::Impl::resolveOwners() {
    // Without colliders there is nothing to resolve, and perhaps no scene any more (a query
    // while the engine shuts down); the next collider marks the owners dirty.
    if (colliders.empty()) {
        statics.clear();
        return;
    }
    const uint64_t revision = engine.scene().revision();
    // Most steps: nothing that decides an owner has changed, and the colliders are not visited.
    if (!ownersDirty && revision == ownersRevision)
        return;
    for (auto& record : colliders)
        resolveOwner(*record);
    statics.clear();
    for (auto& record : colliders)
        if (!record->owner)
            statics.push_back(record);
    // An object made a child without keeping its world pose has moved with no transform written.
    if (revision != ownersRevision)
        for (ColliderRecord* c : statics)
            c->chainCounted = false;
    ownersDirty = false;
    ownersRevision = revision;
}

void PhysicsWorld::Impl::resolveOwner(ColliderRecord& c) {
    const SceneObject& object = *c.sceneObject;
    const int layer = object.layer();
    const bool trigger = c.component->isTrigger();
    const bool same = c.attached && layer == c.layer && trigger == c.trigger;
    // A body on the collider's own object is always the nearest.
    if (same && c.ownerObject == &object)
        return;
    BodyRecord* owner = findOwner(object);
    if (same && owner == c.owner)
        return;
    detach(c);
    c.owner = owner;
    c.layer = layer;
    c.trigger = trigger;
    attach(c);
}

void PhysicsWorld::Impl::detach(ColliderRecord& c) {
    if (!c.attached)
        return;
    if (BodyRecord* b = c.owner) {
        b->partsChanged = true;
        if (c.trigger) {
            std::erase(b->triggers, &c);
        } else {
            std::erase(b->solids, &c);
            // The body's shape may be this collider's: it leaves the world until rebuilt.
            if (b->inWorld)
                world.removeRigidBody(&*b->body);
            b->inWorld = false;
            b->shapeDirty = true;
        }
    }
    takeOutOfWorld(c);
    c.attached = false;
}

void PhysicsWorld::Impl::attach(ColliderRecord& c) {
    c.ownerObject = c.owner ? &c.owner->component->object() : nullptr;
    c.info.body = c.owner;
    c.info.collider = &c;
    c.info.layers = 1u << c.layer;
    c.info.trigger = c.trigger;
    c.chainCounted = false;
    if (BodyRecord* b = c.owner) {
        b->partsChanged = true;
        if (c.trigger) {
            insertById(b->triggers, &c);
        } else {
            insertById(b->solids, &c);
            b->shapeDirty = true;
        }
    }
    c.attached = true;
}

void PhysicsWorld::Impl::syncBody(BodyRecord& b) {
    if (!settled(b))
        syncUnsettled(b);
}

bool PhysicsWorld::Impl::settled(BodyRecord& b) {
    const RigidBody& rb = *b.component;
    const SceneObject& object = *b.object;
    if (rb.isKinematic() != b.kinematic || physics::usableMass(rb) != b.mass ||
        rb.centerOfMassSet_ != b.centerSet || (b.centerSet && rb.centerOfMass_ != b.centerValue))
        b.shapeDirty = true;
    // Most bodies were last moved by the step itself: then the pose and every placement are as
    // the world left them, and comparing them would find nothing.
    return !b.shapeDirty && !b.partsChanged && b.partsOnObject && b.poseCounted &&
           !object.parent() && object.transform().changeCount() == b.poseChanges;
}

void PhysicsWorld::Impl::syncUnsettled(BodyRecord& b) {
    const SceneObject& object = *b.object;
    const Pose pose = object.transform().worldPose();
    for (ColliderRecord* c : b.solids) {
        Placement p = placementIn(*c, object, pose.scale);
        if (c->shapeDirty || !(p == c->placement)) {
            c->placement = p;
            b.shapeDirty = true;
        }
    }
    if (b.shapeDirty)
        rebuildBody(b, pose);
    else if (pose.position != b.lastPose.position || pose.rotation != b.lastPose.rotation)
        teleport(b, pose);
    placeTriggers(b, pose);
    countPose(b);
    b.partsChanged = false;
    auto onObject = [&](const ColliderRecord* c) { return &c->component->object() == &object; };
    b.partsOnObject = std::all_of(b.solids.begin(), b.solids.end(), onObject) &&
                      std::all_of(b.triggers.begin(), b.triggers.end(), onObject);
}

void PhysicsWorld::Impl::countPose(BodyRecord& b) {
    const SceneObject& object = *b.object;
    b.poseChanges = object.transform().changeCount();
    b.poseCounted = !object.parent();
}

void PhysicsWorld::Impl::teleport(BodyRecord& b, const Pose& pose) {
    btTransform t = physics::bodyTransform(b, pose);
    b.body->setWorldTransform(t);
    // A kinematic body keeps its previous pose there: the step derives its velocity from the
    // move, so that it pushes what it runs into.
    if (!b.kinematic)
        b.body->setInterpolationWorldTransform(t);
    b.body->updateInertiaTensor();
    b.lastPose = pose;
    placed(b, t);
    boundsStale = true;
}

void PhysicsWorld::Impl::placed(BodyRecord& b, const btTransform& t) {
    RigidBody& rb = *b.component;
    rb.worldCenter_ = toVec3(t.getOrigin());
    const Transform& transform = b.object->transform();
    rb.placed_ = {transform.localPosition(), transform.localRotation()};
    rb.placedChanges_ = transform.changeCount();
}

void PhysicsWorld::Impl::placeTriggers(BodyRecord& b, const Pose& pose) {
    const SceneObject& object = *b.object;
    for (ColliderRecord* c : b.triggers) {
        Placement p = placementIn(*c, object, pose.scale);
        if (c->shapeDirty || p.scale != c->builtScale) {
            takeOutOfWorld(*c);
            buildShape(*c, p.scale);
        }
        c->placement = p;
        if (!c->shape)
            continue;
        btTransform t = toBt(pose.position + pose.rotation * p.position,
                             normalized(pose.rotation * p.rotation));
        if (c->inWorld) {
            c->object->setWorldTransform(t);
        } else {
            if (!c->object)
                c->object = std::make_unique<btCollisionObject>();
            c->object->setWorldTransform(t);
            putInWorld(*c, btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
    }
}

void PhysicsWorld::Impl::syncStatic(ColliderRecord& c) {
    c.chainChanges = chainChanges(*c.sceneObject);
    c.chainCounted = true;
    const Pose pose = c.sceneObject->transform().worldPose();
    Placement p;
    p.position = transformPoint(pose, c.component->center());
    p.rotation = pose.rotation;
    p.scale = glm::abs(pose.scale);
    if (c.shapeDirty || p.scale != c.builtScale) {
        takeOutOfWorld(c);
        buildShape(c, p.scale);
    }
    if (!c.shape)
        return;
    const bool moved = !(p == c.placement);
    c.placement = p;
    if (c.inWorld && !moved)
        return;
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    c.object->setWorldTransform(toBt(p.position, p.rotation));
    if (c.inWorld)
        world.updateSingleAabb(c.object.get());
    else
        putInWorld(c, btCollisionObject::CF_STATIC_OBJECT |
                          (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
}

void PhysicsWorld::Impl::putInWorld(ColliderRecord& c, int flags) {
    c.object->setCollisionShape(c.shape.get());
    c.object->setCollisionFlags(flags);
    c.object->setUserPointer(&c.info);
    c.info.hasShape = true;
    world.addCollisionObject(c.object.get(), 1, -1);
    // Static objects rest (the step skips them); those that move with a body stay awake.
    c.object->forceActivationState(
        (flags & btCollisionObject::CF_STATIC_OBJECT) ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    c.inWorld = true;
}

void PhysicsWorld::Impl::takeOutOfWorld(ColliderRecord& c) {
    if (!c.inWorld)
        return;
    world.removeCollisionObject(c.object.get());
    c.inWorld = false;
}

// Pairs already in the broadphase were filtered under the old matrix; objects that re-enter the
// world are filtered anew.
void PhysicsWorld::Impl::refilterAll() {
    for (auto& b : bodies)
        if (b->inWorld) {
            world.removeRigidBody(&*b->body);
            world.addRigidBody(&*b->body, 1, -1);
        }
    for (auto& c : colliders)
        if (c->inWorld) {
            const int state = c->object->getActivationState();
            world.removeCollisionObject(c->object.get());
            world.addCollisionObject(c->object.get(), 1, -1);
            c->object->forceActivationState(state);
        }
}

}  // namespace sw
