/*
 * Shares a body's mass among its parts by volume, finds their common centre, and sums their
 * inertia about it into one tensor. Bullet then diagonalizes that tensor, which yields the
 * principal axes and moments. The centre has to be final before the tensor is summed, because each
 * part's distance is measured from it.
 */
#include "platform/physics/mass_properties.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>

#include "platform/physics/bullet.h"

namespace sw::physics {

namespace {

float volume(const MassPart& p) {
    if (p.kind == ColliderShape::Kind::Sphere)
        return 4.0f / 3.0f * std::numbers::pi_v<float> * p.radius * p.radius * p.radius;
    // A convex hull is weighed here as its bounding box.
    return p.size.x * p.size.y * p.size.z;
}

// Moments per unit mass about the part's own centre and axes.
Vec3 unitMoments(const MassPart& p) {
    if (p.kind == ColliderShape::Kind::Sphere)
        return Vec3(0.4f * p.radius * p.radius);
    // A box of size 2 × 4 × 6 has (16 + 36) / 12 ≈ 4.33 about x.
    Vec3 s2 = p.size * p.size;
    return Vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) / 12.0f;
}

}  // namespace

MassFrame massFrame(const std::vector<MassPart>& parts, float mass) {
    MassFrame frame;
    if (parts.empty()) {
        frame.inertia = Vec3(mass / 6.0f);
        return frame;
    }
    float total = 0.0f;
    for (const MassPart& p : parts)
        total += volume(p);
    // Volumes 1 and 3 with a mass of 8 give masses 2 and 6.
    std::vector<float> masses;
    for (const MassPart& p : parts)
        masses.push_back(total > 0.0f ? mass * volume(p) / total
                                      : mass / static_cast<float>(parts.size()));

    Vec3 center(0.0f);
    for (size_t i = 0; i < parts.size(); ++i)
        center += masses[i] * parts[i].position;
    // The weights add up to the mass, so it must not be zero here.
    center /= mass;

    // The inertia tensor about the centre: each part's own tensor turned into the object's
    // frame, plus its mass at its distance from the centre (parallel axes).
    glm::mat3 tensor(0.0f);
    for (size_t i = 0; i < parts.size(); ++i) {
        const float m = masses[i];
        glm::mat3 r = glm::mat3_cast(parts[i].rotation);
        Vec3 k = unitMoments(parts[i]) * m;
        glm::mat3 own(0.0f);
        own[0][0] = k.x;
        own[1][1] = k.y;
        own[2][2] = k.z;
        tensor += r * own * glm::transpose(r);
        Vec3 d = parts[i].position - center;
        // A part of mass 3 placed 2 along x from the centre adds nothing about x and 12 about y
        // and z.
        tensor += m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
    }

    // Bullet takes the elements row by row while glm indexes the column first, hence the swapped
    // indices.
    btMatrix3x3 m(tensor[0][0], tensor[1][0], tensor[2][0], tensor[0][1], tensor[1][1],
                  tensor[2][1], tensor[0][2], tensor[1][2], tensor[2][2]);
    btMatrix3x3 axes;
    // Changes m in place: afterwards its diagonal holds the moments, and axes holds the rotation
    // from the principal frame to the object's.
    m.diagonalize(axes, 1e-5f, 20);
    btQuaternion q;
    axes.getRotation(q);
    frame.center = center;
    frame.axes = normalized(toQuat(q));
    frame.inertia = Vec3(m[0][0], m[1][1], m[2][2]);
    return frame;
}

}  // namespace sw::physics
