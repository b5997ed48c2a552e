#include "platform/render/gl/primitive_mesh.h"

#include <cmath>

namespace sw::gl {

namespace {

// Around the y axis: enough for round silhouettes at game sizes, few enough that a software
// rasteriser (which shades vertices on the drawing thread) keeps up with hundreds of objects.
constexpr int kSegments = 16;
constexpr float kPi = 3.14159265358979f;

// Appends a triangle, turned round when its winding disagrees with the normals it carries;
// triangles with no area (at the poles of a sphere) are dropped.
void triangle(MeshData& m, uint16_t a, uint16_t b, uint16_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position,
               pc = m.vertices[c].position;
    Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-12f)
        return;
    Vec3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    if (glm::dot(face, outward) < 0.0f)
        std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint16_t vertex(MeshData& m, Vec3 position, Vec3 normal) {
    m.vertices.push_back({position, glm::normalize(normal)});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// A surface of revolution about y through the profile's points (radius, height) with their
// normals in the (radial, y) plane. A seam column is duplicated so every ring closes.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (radial, y)
};

void lathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= kSegments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
            Vec3 radial{std::cos(a), 0.0f, std::sin(a)};
            vertex(m, radial * p.radius + Vec3(0.0f, p.y, 0.0f),
                   radial * p.normal.x + Vec3(0.0f, p.normal.y, 0.0f));
        }
    const int row = kSegments + 1;
    for (size_t r = 0; r + 1 < profile.size(); ++r)
        for (int s = 0; s < kSegments; ++s) {
            auto i = static_cast<uint16_t>(base + r * row + s);
            auto j = static_cast<uint16_t>(i + row);
            triangle(m, i, j, static_cast<uint16_t>(i + 1));
            triangle(m, static_cast<uint16_t>(i + 1), j, static_cast<uint16_t>(j + 1));
        }
}

// A flat disc at height y facing up (+1) or down (−1).
void disc(MeshData& m, float radius, float y, float facing) {
    Vec3 n{0.0f, facing, 0.0f};
    uint16_t centre = vertex(m, {0.0f, y, 0.0f}, n);
    auto first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
        vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (int s = 0; s < kSegments; ++s)
        triangle(m, centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + s + 1));
}

// Quarter circle of a sphere of `radius` centred at height `centreY`, from latitude `from` to `to`
// (radians, −π/2 at the bottom pole), as profile points.
void arc(std::vector<ProfilePoint>& out, float radius, float centreY, float from, float to,
         int steps) {
    for (int i = 0; i <= steps; ++i) {
        float lat = from + (to - from) * static_cast<float>(i) / steps;
        float c = std::cos(lat), s = std::sin(lat);
        out.push_back({radius * c, centreY + radius * s, {c, s}});
    }
}

MeshData box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // Two axes across the face.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(n, u);
        Vec3 c = n * 0.5f;
        uint16_t a = vertex(m, c - u * 0.5f - v * 0.5f, n);
        uint16_t b = vertex(m, c + u * 0.5f - v * 0.5f, n);
        uint16_t d = vertex(m, c + u * 0.5f + v * 0.5f, n);
        uint16_t e = vertex(m, c - u * 0.5f + v * 0.5f, n);
        triangle(m, a, b, d);
        triangle(m, a, d, e);
    }
    return m;
}

MeshData sphere() {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, 0.0f, -kPi / 2, kPi / 2, 10);
    lathe(m, p);
    return m;
}

MeshData cylinder() {
    MeshData m;
    lathe(m, {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}});
    disc(m, 0.5f, 1.0f, 1.0f);
    disc(m, 0.5f, -1.0f, -1.0f);
    return m;
}

MeshData cone() {
    MeshData m;
    // The side leans in by the slope of radius 0.5 over height 1.
    Vec2 n = glm::normalize(Vec2(1.0f, 0.5f));
    lathe(m, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}});
    disc(m, 0.5f, -0.5f, -1.0f);
    return m;
}

MeshData capsule() {
    MeshData m;
    std::vector<ProfilePoint> p;
    arc(p, 0.5f, -0.5f, -kPi / 2, 0.0f, 5);
    arc(p, 0.5f, 0.5f, 0.0f, kPi / 2, 5);
    lathe(m, p);
    return m;
}

MeshData plane() {
    MeshData m;
    constexpr int cells = 10;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            vertex(m, {-5.0f + static_cast<float>(i), 0.0f, -5.0f + static_cast<float>(j)},
                   {0, 1, 0});
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            auto a = static_cast<uint16_t>(j * (cells + 1) + i);
            auto b = static_cast<uint16_t>(a + cells + 1);
            triangle(m, a, b, static_cast<uint16_t>(a + 1));
            triangle(m, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1));
        }
    return m;
}

}  // namespace

MeshData primitiveMesh(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return box();
        case PrimitiveShape::Sphere:
            return sphere();
        case PrimitiveShape::Cylinder:
            return cylinder();
        case PrimitiveShape::Cone:
            return cone();
        case PrimitiveShape::Capsule:
            return capsule();
        case PrimitiveShape::Plane:
            return plane();
    }
    return box();
}

}  // namespace sw::gl
