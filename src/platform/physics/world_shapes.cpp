// Building Bullet's shapes for colliders, and a body's shape and mass frame from its colliders.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/mass_properties.h"
#include "platform/physics/world_state.h"

namespace sw {

using physics::BodyRecord;
using physics::ColliderRecord;

namespace {

// Polyhedral shapes grow by their margin; keep it small so that hulls stay close to their
// vertices.
constexpr float kHullMargin = 0.01f;

// The collider as its body's mass frame sees it: its shape's extents, scaled, where it sits.
physics::MassPart massPart(const ColliderRecord& c) {
    ColliderShape s = c.component->shape();
    physics::MassPart part;
    part.kind = s.kind;
    part.position = c.placement.position;
    part.rotation = c.placement.rotation;
    const Vec3 scale = c.placement.scale;
    if (s.kind == ColliderShape::Kind::Box) {
        // Absolute sizes, as in buildShape(), so that mass and shape agree.
        part.size = glm::abs(s.size) * scale;
    } else if (s.kind == ColliderShape::Kind::Sphere) {
        part.radius = std::abs(s.radius) * std::max({scale.x, scale.y, scale.z});
    } else if (s.points && !s.points->empty()) {
        // For its mass a hull counts as its bounding box. Points from −1 to 3 along x give a size
        // of 4 and move the part's centre by 2 along its turned x axis.
        Vec3 lo(INFINITY), hi(-INFINITY);
        for (Vec3 v : *s.points) {
            lo = glm::min(lo, v * scale);
            hi = glm::max(hi, v * scale);
        }
        part.size = hi - lo;
        part.position += part.rotation * ((lo + hi) * 0.5f);
    }
    return part;
}

}  // namespace

// Rebuilds the Bullet body from its solid colliders: first their shapes, then the mass frame they
// give, then the body's shape, mass, flags, pose and velocities. It is out of the world meanwhile;
// adding it again gives it new bounds and has its pairs filtered anew.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& b, const Pose& pose) {
    RigidBody& rb = *b.component;
    if (b.inWorld)
        world.removeRigidBody(&*b.body);
    b.inWorld = false;
    // The Bullet body still points at the old shape until setCollisionShape() below, so nothing
    // may use it in between.
    b.compound.reset();
    b.parts.clear();
    std::vector<physics::MassPart> massParts;
    for (ColliderRecord* c : b.solids) {
        if (c->shapeDirty || c->placement.scale != c->builtScale)
            buildShape(*c, c->placement.scale);
        if (!c->shape)
            continue;
        // The order matters: child i of the compound must be parts[i], as part() turns Bullet's
        // child index back into a collider that way.
        b.parts.push_back(c);
        massParts.push_back(massPart(*c));
    }
    b.kinematic = rb.isKinematic();
    b.mass = physics::usableMass(rb);
    b.centerSet = rb.centerOfMassSet_;
    b.centerValue = rb.centerOfMass_;
    physics::MassFrame frame = physics::massFrame(massParts, b.mass);
    // A centre set by hand replaces only the centre; axes and inertia still come from the
    // colliders.
    b.center = b.centerSet ? b.centerValue : frame.center;
    b.axes = frame.axes;
    b.toAxes = inverse(b.axes);
    b.inertia = frame.inertia;

    // Shapes sit in the mass frame. A lone collider already centred there is used as it is.
    btCollisionShape* shape = &b.empty;
    const Quat toMass = b.toAxes;
    if (!b.parts.empty()) {
        b.compound = std::make_unique<btCompoundShape>();
        for (ColliderRecord* c : b.parts) {
            // With unturned axes, a centre at (0, 0.5, 0) puts a collider at (0, 1, 0) at (0, 0.5,
            // 0) in the mass frame.
            Vec3 position = toMass * (c->placement.position - b.center);
            Quat rotation = normalized(toMass * c->placement.rotation);
            b.compound->addChildShape(toBt(position, rotation), c->shape.get());
        }
        shape = b.compound.get();
        if (b.parts.size() == 1) {
            const btTransform& t = b.compound->getChildTransform(0);
            // An exact test, since a dropped compound can no longer hold even a tiny offset. Hits
            // then carry child index −1, which part() maps to the only collider. `t` points into
            // the compound and must not be read after the reset.
            if (t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity()) {
                b.compound.reset();
                shape = b.parts[0]->shape.get();
            }
        }
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, toBt(b.inertia));
        b.body.emplace(info);
    } else {
        b.body->setCollisionShape(shape);
    }
    // Read before setMassProps() and written back after it, because Bullet marks a body of zero
    // mass as static by itself.
    int flags = b.body->getCollisionFlags();
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
        // Not static: the world then derives a kinematic body's velocity from its moves.
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        b.body->setMassProps(b.mass, toBt(b.inertia));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b.body->setCollisionFlags(flags);
    // No gyroscopic term: a torque changes ω by exactly I⁻¹·τ·dt. No damping of Bullet's own:
    // drag is applied by the step rule.
    b.body->setFlags(0);
    b.body->setDamping(0, 0);
    // A sleeping body would not be moved by Bullet, and setting its velocity does not wake it.
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    btTransform t = physics::bodyTransform(b, pose);
    b.body->setWorldTransform(t);
    // Bullet takes a kinematic body's velocity from the way between this transform and the current
    // one; an old value here would turn the rebuild into a sudden speed.
    b.body->setInterpolationWorldTransform(t);
    b.body->setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(rb.velocity()));
    b.body->setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : toBt(rb.angularVelocity()));
    // The world-space inertia depends on both the mass and the rotation, so it follows them.
    b.body->updateInertiaTensor();
    // One bit for each layer in use: parts on layers 0 and 3 give 1 + 8 = 9.
    b.info.layers = 0;
    for (ColliderRecord* c : b.parts)
        b.info.layers |= 1u << c->layer;
    b.info.hasShape = !b.parts.empty();
    // Must be set before the body is added: adding it can run the pair filter, which reads this
    // info. The filter decides the pairs, not the group and mask passed below.
    b.body->setUserPointer(&b.info);
    world.addRigidBody(&*b.body, 1, -1);
    b.inWorld = true;
    b.shapeDirty = false;
    b.lastPose = pose;
    placed(b, t);
    boundsStale = true;
}

void PhysicsWorld::Impl::buildShape(ColliderRecord& c, Vec3 scale) {
    // The flag and scale are settled even if no shape comes out, so a hull without vertices is not
    // tried and logged again until its values or scale change.
    c.shape.reset();
    c.builtScale = scale;
    c.shapeDirty = false;
    const ColliderShape s = c.component->shape();
    const std::string& name = c.component->object().name();
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            if (s.size.x < 0 || s.size.y < 0 || s.size.z < 0)
                Log::line("The box collider of \"" + name +
                          "\" has a negative size; its absolute value is used");
            // Bullet takes half extents: size (2, 1, 1) at scale (1, 3, 1) becomes (1, 1.5, 0.5).
            c.shape = shapes.box(glm::abs(s.size) * scale * 0.5f);
            break;
        case ColliderShape::Kind::Sphere:
            if (s.radius < 0)
                Log::line("The sphere collider of \"" + name +
                          "\" has a negative radius; its absolute value is used");
            c.shape = shapes.sphere(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}));
            break;
        case ColliderShape::Kind::ConvexHull: {
            if (!s.points || s.points->empty()) {
                Log::line("The mesh collider of \"" + name +
                          "\" has no vertices and takes no part in physics");
                // The shape stays null, and rebuildBody() leaves such a collider out.
                break;
            }
            auto hull = std::make_shared<btConvexHullShape>();
            hull->setMargin(kHullMargin);
            // The scale goes into the points themselves. `false` puts off the bounds, which are
            // computed once after the last point and include the margin set above.
            for (Vec3 v : *s.points)
                hull->addPoint(toBt(v * scale), false);
            hull->recalcLocalAabb();
            c.shape = std::move(hull);
            break;
        }
    }
}

}  // namespace sw
