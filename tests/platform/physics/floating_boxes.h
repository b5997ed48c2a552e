// A sea of boxes floating under point forces: each box is held at the surface of a moving wave by
// 16 springs at its bottom corners and between them. Shared by the determinism test and the
// benchmark, which also builds the same scene straight on Bullet.
#pragma once

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"

namespace sw::test::floating {

inline constexpr Vec3 kSize{2.0f, 1.0f, 4.0f};
inline constexpr float kMass = 1.0f;
inline constexpr float kStiffness = 2.5f;  // force per metre below the surface, per point
inline constexpr float kDamping = 0.3f;    // force per m/s of vertical point velocity, per point
inline constexpr float kSpacing = 8.0f;
inline constexpr int kPoints = 16;

inline float waterHeight(float x, float z, float t) {
    return 0.3f * std::sin(0.4f * x + t) * std::cos(0.3f * z + 0.5f * t);
}

// The sample points, in the box's local frame: a 4 × 4 grid over its bottom face.
inline std::array<Vec3, kPoints> hullPoints() {
    std::array<Vec3, kPoints> points;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            points[static_cast<size_t>(i * 4 + j)] =
                Vec3(kSize.x * (i / 3.0f - 0.5f), -0.5f * kSize.y, kSize.z * (j / 3.0f - 0.5f));
    return points;
}

// The sample points in the world for a box at `pose`; both benchmark sides use this.
inline void worldPoints(const Pose& pose, std::array<Vec3, kPoints>& out) {
    static const std::array<Vec3, kPoints> local = hullPoints();
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    for (size_t i = 0; i < local.size(); ++i)
        out[i] = pose.position + r * local[i];
}

// The vertical spring force at one point at height y moving up at vy over water at h.
inline float pointForce(float y, float vy, float h) {
    return -(kDamping * vy + kStiffness * (y - h));
}

inline Vec3 startPosition(int index) {
    return Vec3(kSpacing * static_cast<float>(index % 20), 0.0f,
                kSpacing * static_cast<float>(index / 20));
}

class Floater : public Component {
public:
    void start() override { body_ = object().getComponent<RigidBody>(); }
    void fixedUpdate() override {
        const float t = static_cast<float>(engine().time().time());
        std::array<Vec3, kPoints> points;
        worldPoints(transform().worldPose(), points);
        for (const Vec3& p : points) {
            float f = pointForce(p.y, body_->pointVelocity(p).y, waterHeight(p.x, p.z, t));
            body_->addForceAtPosition(Vec3(0, f, 0), p);
        }
    }

private:
    RigidBody* body_ = nullptr;
};

inline void build(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& o = engine.scene().create("Box" + std::to_string(i));
        o.transform().setPosition(startPosition(i));
        o.transform().setRotation(euler(3.0f * static_cast<float>(i % 7), 0, 0));
        o.addComponent<BoxCollider>().setSize(kSize);
        o.addComponent<RigidBody>().setMass(kMass);
        o.addComponent<Floater>();
    }
}

}  // namespace sw::test::floating
