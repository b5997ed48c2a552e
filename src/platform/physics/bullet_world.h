// Bullet's discrete dynamics world without the walks over every body that do nothing for ours.
// The layer's bodies never sleep (all are kept awake), have no motion state, no swept
// (continuous) collision and no damping, and get no gravity or force from Bullet: the step rule
// sets their velocities. Bullet would still visit each of them several times a step to find that
// out, and with thousands of bodies each visit fetches them from memory again. Internal to the
// physics module.
#pragma once

#include "platform/physics/bullet.h"

namespace sw::physics {

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet's gravity is zero and no force is ever added: nothing to add, nothing to clear.
    void applyGravity() override {}
    void clearForces() override {}
    // No body has a motion state to tell.
    void synchronizeMotionStates() override {}

protected:
    // Every body's damping is zero (drag is the step rule's): Bullet would scale each velocity
    // by a power of one. Only the motion is predicted.
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject())
                body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
    // Every body is kept awake: none has a deactivation time to count.
    void updateActivationState(btScalar) override {}
    // Swept collision is off for every body, so Bullet would predict each body's motion only to
    // compare it with a threshold of zero. Nothing it would leave behind is lost: there are no
    // predictive contacts, and each body's hit fraction stays at a full step (the integration
    // sets it so, and only a sweep would change it).
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
    // Only kinematic bodies have a state to save, and Bullet would look at every object in the
    // world (statics and triggers too) to find them. Each saves its own state, so their order
    // does not matter.
    void saveKinematicState(btScalar dt) override {
        for (int i = 0; i < kinematic_.size(); ++i)
            if (kinematic_[i]->getActivationState() != ISLAND_SLEEPING)
                kinematic_[i]->saveKinematicState(dt);
    }

public:
    // A body's kind is fixed while it is in the world: the layer takes it out to change it.
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        noteAdded(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        noteAdded(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        kinematic_.remove(body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

private:
    void noteAdded(btRigidBody* body) {
        if (body->getCollisionShape() && body->isKinematicObject())
            kinematic_.push_back(body);
    }

    btAlignedObjectArray<btRigidBody*> kinematic_;  // the kinematic bodies in the world
};

}  // namespace sw::physics
