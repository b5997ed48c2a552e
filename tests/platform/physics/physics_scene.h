// Helpers for physics tests: an engine with one physics step per frame, boxes and spheres made
// in one line, and a listener that writes down every notification its object gets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace sw::test {

// Writes "enter Other", "stay Other", "exit Other", "hit Other" for each notification.
class Listener : public Component {
public:
    std::vector<std::string> heard;
    std::vector<Collision> hits;
    void onTriggerEnter(Collider& c) override { heard.push_back("enter " + c.object().name()); }
    void onTriggerStay(Collider& c) override { heard.push_back("stay " + c.object().name()); }
    void onTriggerExit(Collider& c) override { heard.push_back("exit " + c.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        heard.push_back("hit " + c.object->name());
        hits.push_back(c);
    }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), line));
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    // One physics step of the default 0.02 s per frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.frame(0.02f);
    }
    SceneObject& object(const std::string& name, Vec3 position) {
        SceneObject& o = engine.scene().create(name);
        o.transform().setPosition(position);
        return o;
    }
    // A box; with `mass` > 0 it gets a rigid body (without gravity unless asked).
    SceneObject& box(const std::string& name, Vec3 position, Vec3 size, float mass = 0.0f,
                     bool gravity = false) {
        SceneObject& o = object(name, position);
        o.addComponent<BoxCollider>().setSize(size);
        if (mass > 0.0f)
            addBody(o, mass, gravity);
        return o;
    }
    SceneObject& sphere(const std::string& name, Vec3 position, float radius, float mass = 0.0f) {
        SceneObject& o = object(name, position);
        o.addComponent<SphereCollider>().setRadius(radius);
        if (mass > 0.0f)
            addBody(o, mass, false);
        return o;
    }
    RigidBody& addBody(SceneObject& o, float mass, bool gravity) {
        RigidBody& b = o.addComponent<RigidBody>();
        b.setMass(mass);
        b.setUseGravity(gravity);
        return b;
    }
    PhysicsWorld& world() { return engine.service<PhysicsWorld>(); }

    Engine engine;
};

}  // namespace sw::test
