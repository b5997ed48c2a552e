// Gathering triangles by material, sharing the corners that have the same position and normal.
#include "mesh.h"

#include <glm/geometric.hpp>

namespace ships {

namespace {

// Twice the area, in square metres, below which a triangle is too thin to see: the slivers that
// cutting the hull into paint bands can leave.
constexpr float kMinArea = 1e-5f;

}  // namespace

int Mesh::part(const Material& material) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].material.name == material.name) {
            return static_cast<int>(i);
        }
    }
    parts_.push_back(Part{material, {}, {}});
    corners_.emplace_back();
    return static_cast<int>(parts_.size() - 1);
}

void Mesh::triangle(int part, vec3 a, vec3 b, vec3 c) {
    const vec3 n = glm::cross(b - a, c - a);
    const float area2 = glm::length(n);
    if (area2 < kMinArea) {
        return;
    }
    const vec3 unit = n / area2;
    triangle(part, a, b, c, unit, unit, unit);
}

void Mesh::triangle(int part, vec3 a, vec3 b, vec3 c, vec3 na, vec3 nb, vec3 nc) {
    if (glm::length(glm::cross(b - a, c - a)) < kMinArea) {
        return;
    }
    Part& p = parts_.at(static_cast<size_t>(part));
    const uint32_t ia = vertex(p, a, glm::normalize(na));
    const uint32_t ib = vertex(p, b, glm::normalize(nb));
    const uint32_t ic = vertex(p, c, glm::normalize(nc));
    p.indices.insert(p.indices.end(), {ia, ib, ic});
}

void Mesh::quad(int part, vec3 a, vec3 b, vec3 c, vec3 d) {
    triangle(part, a, b, c);
    triangle(part, a, c, d);
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const Part& p : parts_) {
        n += p.indices.size() / 3;
    }
    return n;
}

uint32_t Mesh::vertex(Part& part, vec3 position, vec3 normal) {
    auto& corners = corners_[static_cast<size_t>(&part - parts_.data())];
    const std::array<float, 6> key{position.x, position.y, position.z,
                                   normal.x,   normal.y,   normal.z};
    const auto [it, added] = corners.emplace(key, static_cast<uint32_t>(part.vertices.size()));
    if (added) {
        part.vertices.push_back(Vertex{position, normal});
    }
    return it->second;
}

}  // namespace ships
