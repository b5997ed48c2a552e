// The triangles of one ship model, gathered by material: each material becomes one primitive of
// the written file. Built in the game's own frame (x to starboard, y up, z toward the bow), with
// every triangle wound counter-clockwise seen from outside in those coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace ships {

using glm::vec3;

struct Material {
    std::string name;
    vec3 color{1.0f};     // display colour, 0 … 1 per channel, as the scene files write it
    vec3 emission{0.0f};  // light of its own, black for none
    float roughness = 0.8f;
    float metallic = 0.0f;
};

struct Vertex {
    vec3 position;
    vec3 normal;
};

struct Part {
    Material material;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

class Mesh {
public:
    // The index of the part drawn with `material`, made on first use. Parts keep the order in
    // which their materials were first asked for, so the file's order never depends on hashing.
    int part(const Material& material);

    // A triangle with its own flat normal; one whose area is (nearly) zero is dropped.
    void triangle(int part, vec3 a, vec3 b, vec3 c);
    // A triangle with a normal per corner, for surfaces shaded smooth across their edges.
    void triangle(int part, vec3 a, vec3 b, vec3 c, vec3 na, vec3 nb, vec3 nc);
    // Two flat triangles a-b-c and a-c-d.
    void quad(int part, vec3 a, vec3 b, vec3 c, vec3 d);

    const std::vector<Part>& parts() const { return parts_; }
    size_t triangleCount() const;

private:
    uint32_t vertex(Part& part, vec3 position, vec3 normal);

    std::vector<Part> parts_;
    // Per part, the index of each corner made so far.
    std::vector<std::map<std::array<float, 6>, uint32_t>> corners_;
};

}  // namespace ships
