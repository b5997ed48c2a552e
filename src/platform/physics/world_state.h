// The inside of the physics world: the Bullet world, one record per registered body and
// collider, the pairs that touched at the last step, gravity and the layer matrix. Internal to
// the physics module.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/bullet.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/record_pool.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_cache.h"

namespace sw::physics {

struct BodyRecord;
struct ColliderRecord;

// What the pair filter, the contact walk and ray casts know of a Bullet collision object (its
// user pointer).
struct ObjectInfo {
    BodyRecord* body = nullptr;          // the body it moves with; null when static
    ColliderRecord* collider = nullptr;  // the one collider it stands for; null for a body
    uint32_t layers = 0;                 // the layers of the colliders it stands for
    bool trigger = false;
    bool hasShape = false;
};

// Where a collider's shape sits: its centre and rotation relative to its body's object (its
// position and rotation, not its scale), or in the world for a static collider; and the
// absolute scale of the collider's own object.
struct Placement {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool operator==(const Placement&) const = default;
};

struct ColliderRecord {
    Collider* component = nullptr;
    const SceneObject* sceneObject = nullptr;  // the component's, for the life of the record
    uint64_t id = 0;  // registration order; orders pairs, so that notifications are reproducible
    BodyRecord* owner = nullptr;
    const SceneObject* ownerObject = nullptr;  // the owner's object, as last attached
    int layer = 0;
    bool trigger = false;
    bool shapeDirty = true;  // the shape's values changed since `shape` was built
    bool attached = false;   // in its owner's lists, or (static) ready for its own object
    Placement placement;
    Vec3 builtScale{0.0f};  // the scale `shape` was built for
    // Null when the collider has no usable shape. Boxes and spheres share theirs with every
    // collider of the same size; a hull is its own.
    std::shared_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers: their own
    bool inWorld = false;                       // `object` is in the Bullet world
    // Static colliders: the sum of the transform change counts from the collider's object up to
    // the top when `placement` was taken, kept while `chainCounted`. Counts only grow, so the
    // same sum means no transform on the way has been written since.
    uint32_t chainChanges = 0;
    bool chainCounted = false;
    ObjectInfo info;
};

struct BodyRecord {
    // What every step reads comes first and together, then the Bullet body, then what only
    // changes look at.
    RigidBody* component = nullptr;
    SceneObject* object = nullptr;  // the component's, for the life of the record
    bool shapeDirty = true;
    bool inWorld = false;
    // As last applied to the Bullet body (with `centerValue` below).
    bool kinematic = false;
    bool centerSet = false;
    float mass = 1.0f;
    // The transform's change count when `lastPose` was taken, kept while the object has no
    // parent: the same count then means no one has moved the object since.
    uint32_t poseChanges = 0;
    bool poseCounted = false;
    // Colliders joined or left, or a collider's shape values changed, since the last full look.
    bool partsChanged = true;
    // Every collider and trigger sits on the body's own object, so that nothing but the object's
    // transform (and the colliders' own values) places them.
    bool partsOnObject = false;
    Vec3 stepVelocity{0.0f};  // the linear velocity the last step started with
    // The mass frame in the object's frame.
    Vec3 center{0.0f};
    Quat toAxes{1.0f, 0.0f, 0.0f, 0.0f};  // inverse(axes), which every write-back needs
    // The object's world pose as last written or taken over.
    Pose lastPose;
    Vec3 centerValue{0.0f};                 // read only while `centerSet`
    std::vector<ColliderRecord*> triggers;  // by collider id; each has its own object
    // Held in the record, not apart from it: a step visits every body's record and Bullet body.
    std::optional<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> solids;  // by collider id
    std::vector<ColliderRecord*> parts;   // the solids with a shape: child i of the compound
    ObjectInfo info;
    Quat axes{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 inertia{1.0f};

    // The collider of compound child `index` (−1 when the body's shape is the collider's own).
    ColliderRecord* part(int index) const {
        if (parts.empty())
            return nullptr;
        if (index < 0)
            return parts.size() == 1 ? parts[0] : nullptr;
        return static_cast<size_t>(index) < parts.size() ? parts[static_cast<size_t>(index)]
                                                         : nullptr;
    }
};

// Two colliders that touch, the lower id first.
struct Pair {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    bool operator<(const Pair& o) const {
        return a->id != o.a->id ? a->id < o.a->id : b->id < o.b->id;
    }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

// One point of a touching solid pair, seen from `a`.
struct Touch {
    Pair pair;
    ContactPoint contact;
};

// A handle on one side of a pair that notices when the collider leaves the world (or is
// destroyed) while earlier notifications run.
struct Side {
    Ref<Collider> collider;
    uint64_t id = 0;
    explicit Side(const ColliderRecord& c);
    ColliderRecord* record() const;
};

struct TriggerEvent {
    enum class Kind { Enter, Stay, Exit } kind;
    Side a, b;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<uint32_t, kLayerCount>& collides) : collides_(collides) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    const std::array<uint32_t, kLayerCount>& collides_;
};

// The record behind a Bullet object.
inline const ObjectInfo& infoOf(const btCollisionObject* o) {
    return *static_cast<const ObjectInfo*>(o->getUserPointer());
}

// The collider a contact or ray hit on `info` belongs to, from the compound child index.
inline ColliderRecord* colliderAt(const ObjectInfo& info, int childIndex) {
    return info.collider ? info.collider : info.body ? info.body->part(childIndex) : nullptr;
}

bool layersCollide(const std::array<uint32_t, kLayerCount>& collides, uint32_t a, uint32_t b);

// The mass the world uses: a mass below this (or not a number) is taken as this.
inline constexpr float kMinimumMass = 1e-7f;
inline float usableMass(const RigidBody& body) {
    return std::isfinite(body.mass()) && body.mass() > kMinimumMass ? body.mass() : kMinimumMass;
}

// The Bullet body's frame (its mass frame) for the object at `pose`.
inline btTransform bodyTransform(const BodyRecord& b, const Pose& pose) {
    return toBt(pose.position + pose.rotation * b.center, normalized(pose.rotation * b.axes));
}

}  // namespace sw::physics

namespace sw {

struct PhysicsWorld::Impl {
    Impl(Engine& engine, bool& structureDirty);
    ~Impl();

    Engine& engine;
    bool& structureDirty;  // the world's own flag: records or shape values changed
    // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, several
    // megabytes cleared for every world; a level has far fewer pairs touching at once, and Bullet
    // takes more from the heap when a pool runs out.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration configuration{poolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics::BulletWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::array<uint32_t, kLayerCount> collides;  // bit b of entry a: layers a and b collide
    physics::PairFilter filter{collides};
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    physics::ShapeCache shapes;
    physics::RecordPool<physics::BodyRecord> bodyRecords;
    physics::RecordPool<physics::ColliderRecord> colliderRecords;
    std::vector<physics::BodyRecord*> bodies;         // registration order
    std::vector<physics::ColliderRecord*> colliders;  // registration order
    std::vector<physics::ColliderRecord*> statics;    // those without a body, as last resolved
    std::unordered_map<const SceneObject*, physics::BodyRecord*> bodyOf;
    uint64_t nextColliderId = 1;
    // Bodies or colliders came or went, or a collider may have become a trigger or stopped being
    // one, since owners were last resolved; else only a new scene revision (objects moved in the
    // hierarchy or given a new layer) can change who owns what.
    bool ownersDirty = true;
    uint64_t ownersRevision = 0;  // the scene's revision when owners were last resolved

    bool filtersDirty = false;  // the layer matrix changed: every pair is filtered anew
    bool boundsStale = false;   // bodies moved in a step; queries refresh the bounds first

    std::vector<physics::BodyRecord*> unsettled;  // a step's bodies to sync, kept for its storage
    std::vector<physics::Pair> triggerPairs;      // touching at the last step, sorted
    std::vector<physics::Pair> contactPairs;
    // What touches at this step, while notify() compares it with the last: kept for their
    // storage, so that a step allocates nothing once they have grown.
    std::vector<physics::Touch> touchesNow;
    std::vector<physics::Pair> triggersNow;
    std::vector<physics::Pair> contactsNow;
    std::vector<physics::TriggerEvent> triggerEvents;  // storage only: delivery moves it out

    static physics::ColliderRecord* recordOf(const Collider& c) { return c.record_; }
    static physics::BodyRecord* recordOf(const RigidBody& b) { return b.record_; }

    // --- records (world_records.cpp) ---
    physics::BodyRecord* addBody(RigidBody& body);
    void removeBody(physics::BodyRecord& record);
    physics::ColliderRecord* addCollider(Collider& collider);
    void removeCollider(physics::ColliderRecord& record);
    void forgetPairs(const physics::ColliderRecord& record);

    // --- bringing Bullet up to date with the scene (world_sync.cpp) ---
    // sync() runs resolveOwners(), syncBody() for each body, then syncStatics(); a step runs the
    // same parts with each body's velocities set right after its own syncBody().
    void sync();
    void syncStatics();  // static colliders, then the pair filters and the dirty flags
    void resolveOwners();
    void resolveOwner(physics::ColliderRecord& c);
    physics::BodyRecord* findOwner(const SceneObject& object) const;
    void syncBody(physics::BodyRecord& b);
    // True when the body, its pose and its colliders are as the world last left them; notes a
    // changed mass or kind on the way.
    bool settled(physics::BodyRecord& b);
    void syncUnsettled(physics::BodyRecord& b);  // syncBody() past the settled test
    void countPose(physics::BodyRecord& b);
    void teleport(physics::BodyRecord& b, const Pose& pose);
    void placed(physics::BodyRecord& b, const btTransform& t);
    void rebuildBody(physics::BodyRecord& b, const Pose& pose);
    void syncStatic(physics::ColliderRecord& c);
    void placeTriggers(physics::BodyRecord& b, const Pose& pose);
    void detach(physics::ColliderRecord& c);
    void attach(physics::ColliderRecord& c);
    void buildShape(physics::ColliderRecord& c, Vec3 scale);
    void putInWorld(physics::ColliderRecord& c, int flags);
    void takeOutOfWorld(physics::ColliderRecord& c);
    void refilterAll();

    // --- one step (world_step.cpp) ---
    void step(float dt);
    void applyVelocities(physics::BodyRecord& b, float dt);
    void writeBack(physics::BodyRecord& b);

    // --- notifications (contacts.cpp) ---
    void notify();

    // --- queries (raycast.cpp) ---
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      uint32_t layerMask, TriggerQuery triggers);
};

}  // namespace sw
