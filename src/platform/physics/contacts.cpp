// After a step: which collider pairs touch, compared with the step before, and the trigger and
// collision notifications that follow, delivered to every component of the objects involved.
#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/world_state.h"

namespace sw {

using physics::ColliderRecord;
using physics::Pair;
using physics::Side;
using physics::Touch;
using physics::TriggerEvent;

physics::Side::Side(const ColliderRecord& c) : collider(c.component), id(c.id) {}

ColliderRecord* physics::Side::record() const {
    Collider* c = collider.get();
    ColliderRecord* r = c ? PhysicsWorld::Impl::recordOf(*c) : nullptr;
    return r && r->id == id ? r : nullptr;
}

namespace {

// Solids count as touching a little before they meet, so that a resting contact does not flicker
// in and out; triggers only once the shapes overlap.
constexpr float kContactOffset = 0.01f;

bool dynamicOwner(const ColliderRecord& c) {
    return c.owner && !c.owner->kinematic;
}

// The objects a collider speaks for: its own, and its body's when that is another.
template <class F>
void forEachTarget(const ColliderRecord& c, F&& f) {
    SceneObject& own = c.component->object();
    f(own);
    if (c.owner && &c.owner->component->object() != &own)
        f(c.owner->component->object());
}

// Every component, enabled or not; components added by a notification get the later ones.
template <class F>
void forEachComponent(SceneObject& object, F&& f) {
    for (size_t i = 0; i < object.components().size(); ++i)
        f(*object.components()[i]);
}

void sendTrigger(TriggerEvent::Kind kind, const ColliderRecord& self, Collider& other) {
    forEachTarget(self, [&](SceneObject& target) {
        forEachComponent(target, [&](Component& c) {
            switch (kind) {
                case TriggerEvent::Kind::Enter:
                    c.onTriggerEnter(other);
                    break;
                case TriggerEvent::Kind::Stay:
                    c.onTriggerStay(other);
                    break;
                case TriggerEvent::Kind::Exit:
                    c.onTriggerExit(other);
                    break;
            }
        });
    });
}

Collision collisionFor(const ColliderRecord& self, const ColliderRecord& other,
                       const std::vector<ContactPoint>& contacts) {
    Collision c;
    c.collider = other.component;
    c.object = &other.component->object();
    c.body = other.owner ? other.owner->component : nullptr;
    c.thisCollider = self.component;
    Vec3 mine = self.owner ? self.owner->stepVelocity : Vec3(0.0f);
    Vec3 theirs = other.owner ? other.owner->stepVelocity : Vec3(0.0f);
    c.relativeVelocity = mine - theirs;
    c.contacts = contacts;
    return c;
}

// By pair, points of one pair in the order Bullet gave them. A step has few touching points, and
// std::stable_sort would ask for a buffer each time.
void sortByPair(std::vector<Touch>& touches) {
    constexpr size_t kFew = 64;
    auto before = [](const Touch& x, const Touch& y) { return x.pair < y.pair; };
    if (touches.size() > kFew) {
        std::stable_sort(touches.begin(), touches.end(), before);
        return;
    }
    for (size_t i = 1; i < touches.size(); ++i) {
        const Touch t = touches[i];
        size_t j = i;
        for (; j > 0 && before(t, touches[j - 1]); --j)
            touches[j] = touches[j - 1];
        touches[j] = t;
    }
}

}  // namespace

void PhysicsWorld::Impl::notify() {
    // --- what touches now ---
    std::vector<Touch>& touches = touchesNow;
    touches.clear();
    triggersNow.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const physics::ObjectInfo& info0 = physics::infoOf(m->getBody0());
        const physics::ObjectInfo& info1 = physics::infoOf(m->getBody1());
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRecord* c0 = physics::colliderAt(info0, p.m_index0);
            ColliderRecord* c1 = physics::colliderAt(info1, p.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            if (!physics::layersCollide(collides, 1u << c0->layer, 1u << c1->layer))
                continue;
            const bool trigger = c0->trigger || c1->trigger;
            if (p.getDistance() > (trigger ? 0.0f : kContactOffset))
                continue;
            const bool swap = c1->id < c0->id;
            Pair pair{swap ? c1 : c0, swap ? c0 : c1};
            if (trigger) {
                triggersNow.push_back(pair);
                continue;
            }
            if (!dynamicOwner(*c0) && !dynamicOwner(*c1))
                continue;
            // Bullet's normal points from body 1 toward body 0; ours from b toward a.
            Vec3 normal = toVec3(p.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            Vec3 point = (toVec3(p.getPositionWorldOnA()) + toVec3(p.getPositionWorldOnB())) * 0.5f;
            touches.push_back({pair, {point, normal, p.getDistance()}});
        }
    }
    std::sort(triggersNow.begin(), triggersNow.end());
    triggersNow.erase(std::unique(triggersNow.begin(), triggersNow.end()), triggersNow.end());
    sortByPair(touches);

    // --- compared with the step before ---
    // The storage is taken for this call: a notification that steps the world again gets its
    // own.
    std::vector<TriggerEvent> events = std::move(triggerEvents);
    events.clear();
    std::vector<Pair> entered, left;
    std::set_difference(triggersNow.begin(), triggersNow.end(), triggerPairs.begin(),
                        triggerPairs.end(), std::back_inserter(entered));
    std::set_difference(triggerPairs.begin(), triggerPairs.end(), triggersNow.begin(),
                        triggersNow.end(), std::back_inserter(left));
    for (const Pair& p : entered)
        events.push_back({TriggerEvent::Kind::Enter, Side(*p.a), Side(*p.b)});
    for (const Pair& p : triggersNow)
        events.push_back({TriggerEvent::Kind::Stay, Side(*p.a), Side(*p.b)});
    for (const Pair& p : left)
        events.push_back({TriggerEvent::Kind::Exit, Side(*p.a), Side(*p.b)});

    struct Begin {
        Side a, b;
        Collision forA, forB;
    };
    std::vector<Begin> begins;
    contactsNow.clear();
    for (size_t i = 0; i < touches.size();) {
        const Pair pair = touches[i].pair;
        size_t end = i;
        while (end < touches.size() && touches[end].pair == pair)
            ++end;
        contactsNow.push_back(pair);
        // Only a pair that begins to touch has its points handed on.
        if (!std::binary_search(contactPairs.begin(), contactPairs.end(), pair)) {
            std::vector<ContactPoint> pointsA, pointsB;
            for (size_t k = i; k < end; ++k) {
                pointsA.push_back(touches[k].contact);
                ContactPoint flipped = touches[k].contact;
                flipped.normal = -flipped.normal;
                pointsB.push_back(flipped);
            }
            begins.push_back({Side(*pair.a), Side(*pair.b), collisionFor(*pair.a, *pair.b, pointsA),
                              collisionFor(*pair.b, *pair.a, pointsB)});
        }
        i = end;
    }

    // Recorded before anything runs: a notification that takes a collider out of the world
    // removes its pairs from these. The last step's lists are kept as the next step's storage.
    triggerPairs.swap(triggersNow);
    contactPairs.swap(contactsNow);

    // --- delivery: trigger enter, stay and leave, then collision begins ---
    for (const TriggerEvent& e : events) {
        ColliderRecord* a = e.a.record();
        ColliderRecord* b = e.b.record();
        if (!a || !b)
            continue;
        sendTrigger(e.kind, *a, *b->component);
        if (!(a = e.a.record()) || !(b = e.b.record()))
            continue;
        sendTrigger(e.kind, *b, *a->component);
    }
    for (const Begin& e : begins) {
        ColliderRecord* a = e.a.record();
        ColliderRecord* b = e.b.record();
        if (!a || !b)
            continue;
        forEachTarget(*a, [&](SceneObject& target) {
            forEachComponent(target, [&](Component& c) { c.onCollisionEnter(e.forA); });
        });
        if (!(a = e.a.record()) || !(b = e.b.record()))
            continue;
        forEachTarget(*b, [&](SceneObject& target) {
            forEachComponent(target, [&](Component& c) { c.onCollisionEnter(e.forB); });
        });
    }
    events.clear();
    triggerEvents = std::move(events);
}

}  // namespace sw
