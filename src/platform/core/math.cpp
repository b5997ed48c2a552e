// The engine's maths conventions on top of GLM. GLM's angleAxis is the plain right-hand rotation
// about an axis; read in our left-handed axes that is exactly the engine's sense (a positive turn
// about y takes forward to right), so no sign flips are needed anywhere.
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace sw {

namespace {

// Euler components this close below 360 read as 0, so that float noise on an exact angle of 0
// does not come back as 359.9999.
constexpr double kEulerWrapTolerance = 0.00573;

// Below this, a half-angle factor of the euler decomposition is noise: the pitch is at ±90 and
// only the sum or the difference of yaw and roll is defined.
constexpr double kGimbalLockEpsilon = 1e-5;

// A float outside int's range has no int value; casting it would be undefined.
int saturatedInt(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483648.0f) {
        return std::numeric_limits<int>::max();
    }
    if (v <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

double wrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) {
        d += 360.0;
    }
    if (d >= 360.0 - kEulerWrapTolerance) {
        d = 0.0;
    }
    return d + 0.0;  // no negative zero
}

// Dividing by a zero scale component has no answer; 0 keeps the result finite.
Vec3 divideByScale(Vec3 v, Vec3 scale) {
    Vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        out[i] = scale[i] == 0.0f ? 0.0f : v[i] / scale[i];
    }
    return out;
}

}  // namespace

// --- scalars ---

float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Rounding can land a hair outside 0 … length; the clamp keeps callers' indices valid.
    const float r = t - std::floor(t / length) * length;
    return r < 0.0f ? 0.0f : (r > length ? length : r);
}

float deltaAngle(float from, float to) {
    float d = repeat(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + sign(target - current) * maxDelta;
}

int floorToInt(float v) {
    return saturatedInt(std::floor(v));
}

int roundToInt(float v) {
    float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) {
        r = 2.0f * std::round(v * 0.5f);
    }
    return saturatedInt(r);
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// --- vectors ---

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

float magnitude(Vec3 v) {
    return glm::length(v);
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(b - a);
}

float angleBetween(Vec3 a, Vec3 b) {
    // atan2 stays accurate for nearly parallel vectors, where acos of the dot loses digits; it
    // also gives 0 for a zero vector.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist == 0.0f || dist <= maxDistance) {
        return target;
    }
    return current + delta / dist * maxDistance;
}

// --- rotations ---

Quat euler(float x, float y, float z) {
    const Quat qx = glm::angleAxis(glm::radians(x), kRight);
    const Quat qy = glm::angleAxis(glm::radians(y), kUp);
    const Quat qz = glm::angleAxis(glm::radians(z), kForward);
    return qy * qx * qz;
}

Quat euler(Vec3 degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

Vec3 eulerAngles(Quat rotation) {
    // Multiplying out qy · qx · qz with half angles X, Y, Z gives
    //   w + x = (cos X + sin X) cos(Y − Z),  y − z = (cos X + sin X) sin(Y − Z),
    //   w − x = (cos X − sin X) cos(Y + Z),  y + z = (cos X − sin X) sin(Y + Z).
    // Choosing the pitch in −90 … 90 makes both factors non-negative, so their lengths give the
    // pitch and the two atan2s give the sum and difference of yaw and roll. Near the lock the
    // ill-defined part barely moves the rotation, so no region loses accuracy.
    const Quat q = normalized(rotation);
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    const double plus = std::hypot(w + x, y - z);   // cos X + sin X
    const double minus = std::hypot(w - x, y + z);  // cos X − sin X
    const double halfX = std::atan2(plus - minus, plus + minus);
    double halfSum = std::atan2(y + z, w - x);   // Y + Z
    double halfDiff = std::atan2(y - z, w + x);  // Y − Z
    // In the lock only one of sum and difference is defined; roll 0 is our choice of the rest.
    if (minus < kGimbalLockEpsilon) {
        halfSum = halfDiff;
    } else if (plus < kGimbalLockEpsilon) {
        halfDiff = halfSum;
    }
    const double toDegrees = 180.0 / glm::pi<double>();
    return Vec3{static_cast<float>(wrapDegrees(2.0 * halfX * toDegrees)),
                static_cast<float>(wrapDegrees((halfSum + halfDiff) * toDegrees)),
                static_cast<float>(wrapDegrees((halfSum - halfDiff) * toDegrees))};
}

Quat angleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = normalized(axis);
    if (unit == Vec3{0.0f}) {
        return kIdentity;
    }
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3{0.0f}) {
        return kIdentity;
    }
    // Left-handed: right = up × forward with the ordinary cross product.
    const Vec3 right = normalized(glm::cross(normalized(up), f));
    if (right == Vec3{0.0f}) {
        // Looking along `up` (or no usable up): every roll is as close as any other, so take
        // the smallest turn from forward, which pitches the way a nose would.
        return fromToRotation(kForward, f);
    }
    const Vec3 trueUp = glm::cross(f, right);
    return normalized(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat inverse(Quat q) {
    const float lengthSquared = glm::dot(q, q);
    if (lengthSquared <= kNormaliseEpsilon * kNormaliseEpsilon) {
        return kIdentity;
    }
    return glm::conjugate(q) / lengthSquared;
}

float angleBetween(Quat a, Quat b) {
    // The relative rotation's half angle via atan2 keeps small angles exact, where acos of the
    // dot would round everything under about 0.05° to 0.
    const Quat r = glm::conjugate(normalized(a)) * normalized(b);
    const float halfAngle = std::atan2(glm::length(Vec3{r.x, r.y, r.z}), std::fabs(r.w));
    return glm::degrees(2.0f * halfAngle);
}

Quat slerp(Quat a, Quat b, float t) {
    const Quat from = normalized(a);
    Quat to = normalized(b);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    return normalized(glm::slerp(from, to, clamp01(t)));
}

Quat nlerp(Quat a, Quat b, float t) {
    const Quat from = normalized(a);
    Quat to = normalized(b);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    const float s = clamp01(t);
    return normalized(from * (1.0f - s) + to * s);
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle == 0.0f || angle <= maxDegrees) {
        return to;  // arrive exactly, not one rounding away
    }
    return slerp(from, to, maxDegrees / angle);
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (a == Vec3{0.0f} || b == Vec3{0.0f}) {
        return kIdentity;
    }
    const float w = 1.0f + glm::dot(a, b);
    if (w < 1e-6f) {
        // Opposite: any axis across `from` turns it over. Prefer one near up, so that turning
        // forward to back is a yaw rather than a flip onto the roof.
        Vec3 axis = normalized(kUp - a * glm::dot(a, kUp));
        if (axis == Vec3{0.0f}) {
            axis = normalized(kRight - a * glm::dot(a, kRight));
        }
        return Quat{0.0f, axis.x, axis.y, axis.z};
    }
    const Vec3 v = glm::cross(a, b);
    return normalized(Quat{w, v.x, v.y, v.z});
}

// --- poses ---

void transformPoints(const Pose& frame, std::span<const Vec3> local, std::span<Vec3> world) {
    const size_t count = std::min(local.size(), world.size());
    for (size_t i = 0; i < count; ++i)
        world[i] = transformPoint(frame, local[i]);
}

Vec3 inverseTransformPoint(const Pose& frame, Vec3 world) {
    return divideByScale(inverse(frame.rotation) * (world - frame.position), frame.scale);
}

Vec3 transformDirection(const Pose& frame, Vec3 local) {
    return frame.rotation * local;
}

Vec3 inverseTransformDirection(const Pose& frame, Vec3 world) {
    return inverse(frame.rotation) * world;
}

Vec3 transformVector(const Pose& frame, Vec3 local) {
    return frame.rotation * (frame.scale * local);
}

Vec3 inverseTransformVector(const Pose& frame, Vec3 world) {
    return divideByScale(inverse(frame.rotation) * world, frame.scale);
}

}  // namespace sw
