// Vector and rotation maths over GLM, with the engine's conventions: left-handed axes (x right,
// y up, z forward), angles in degrees, euler angles applied z, then x, then y.
#pragma once

#include <cmath>
#include <span>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // stored (w, x, y, z); products are Hamilton products

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
// Lengths at or below this do not normalise.
inline constexpr float kNormaliseEpsilon = 1e-5f;

// --- scalars ---
float clamp01(float t);
float lerp(float a, float b, float t);  // t clamped to 0 … 1
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float value);  // clamped to 0 … 1; 0 when a == b
float repeat(float t, float length);               // t − floor(t/L)·L, clamped to 0 … L
float deltaAngle(float from, float to);            // shortest signed difference, −180 … 180
float lerpAngle(float a, float b, float t);        // short way round; the result is not wrapped
float moveTowards(float current, float target, float maxDelta);
int floorToInt(float v);
int roundToInt(float v);  // halves round to even
float sign(float v);      // sign(0) = 1

// --- vectors ---
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped
// Zero for a length at or below 1e-5. Inline, as are a few more below: called out of line, the
// vector's way through memory costs more than the arithmetic.
inline Vec3 normalized(Vec3 v) {
    const float length = glm::length(v);
    if (length <= kNormaliseEpsilon)
        return Vec3{0.0f};
    return v / length;
}
float magnitude(Vec3 v);
float distance(Vec3 a, Vec3 b);
float angleBetween(Vec3 a, Vec3 b);  // degrees, 0 … 180
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

// --- rotations ---
Quat euler(float x, float y, float z);  // q = qy · qx · qz, degrees
Quat euler(Vec3 degrees);
Vec3 eulerAngles(Quat q);  // each component in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
// Forward toward `forward`, up as close to `up` as possible; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
// A near-zero quaternion gives identity.
inline Quat normalized(Quat q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (length <= kNormaliseEpsilon)
        return kIdentity;
    return q / length;
}
Quat inverse(Quat q);
float angleBetween(Quat a, Quat b);   // degrees
Quat slerp(Quat a, Quat b, float t);  // t clamped, short way
Quat nlerp(Quat a, Quat b, float t);  // normalised linear, t clamped, short way
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
Quat fromToRotation(Vec3 from, Vec3 to);
inline Vec3 rotate(Quat q, Vec3 v) {
    return q * v;
}

// --- poses: position, rotation and scale of a frame in its parent ---
struct Pose {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
};

inline Vec3 transformPoint(const Pose& frame, Vec3 local) {
    return frame.position + frame.rotation * (frame.scale * local);
}
// Many points of one frame, each as transformPoint gives it, into `world` (as many as both hold).
void transformPoints(const Pose& frame, std::span<const Vec3> local, std::span<Vec3> world);
Vec3 inverseTransformPoint(const Pose& frame, Vec3 world);
Vec3 transformDirection(const Pose& frame, Vec3 local);  // rotation only, length kept
Vec3 inverseTransformDirection(const Pose& frame, Vec3 world);
Vec3 transformVector(const Pose& frame, Vec3 local);  // rotation and scale
Vec3 inverseTransformVector(const Pose& frame, Vec3 world);

}  // namespace sw
