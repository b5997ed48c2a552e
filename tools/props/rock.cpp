// Rocks: lumps of stone made from subdivided icosahedra pushed in and out by a fixed noise and
// shaded flat, so their faces catch the light like broken stone. Each face takes a tone from
// where it lies: dark and wet up to the wash of the waves, lichen on the ledges that face the
// sky, grey and brown on the flanks. Below the water every lump runs down to 5 m, so that a
// convex hull taken from the mesh reaches under a heaving hull, as the old box collider did.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"

namespace props {

namespace {

constexpr float kDepth = 5.0f;     // how far under the still water the stone reaches
constexpr float kWetLine = 0.45f;  // the top of the dark band the waves keep wet

const Material kRockGrey = paint("RockGrey", 0x77726B, 0.95f);
const Material kRockBrown = paint("RockBrown", 0x6E604F, 0.95f);
const Material kRockPale = paint("RockPale", 0x9A948A, 0.95f);
const Material kRockWet = paint("RockWet", 0x3C3935, 0.6f);
const Material kLichen = paint("Lichen", 0x8E8C52, 0.95f);

// A hash of three lattice coordinates to 0 … 1, the same on every machine.
float lattice(int x, int y, int z, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= static_cast<uint32_t>(y) * 0x27D4EB2Fu;
    h = (h ^ (h >> 15)) * 0x85EBCA6Bu;
    h ^= static_cast<uint32_t>(z) * 0x165667B1u;
    h = (h ^ (h >> 16)) * 0x9E3779B9u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Value noise, −1 … 1, smooth between the lattice points.
float noise(vec3 p, uint32_t seed) {
    const vec3 f = glm::floor(p);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
    const vec3 t{smooth(p.x - f.x), smooth(p.y - f.y), smooth(p.z - f.z)};
    float v = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const int dx = k & 1, dy = (k >> 1) & 1, dz = (k >> 2) & 1;
        const float w = (dx ? t.x : 1.0f - t.x) * (dy ? t.y : 1.0f - t.y) * (dz ? t.z : 1.0f - t.z);
        v += w * lattice(x + dx, y + dy, z + dz, seed);
    }
    return v * 2.0f - 1.0f;
}

// Three octaves: broad swells, then knobs, then chips.
float roughness(vec3 p, uint32_t seed) {
    return noise(p * 1.3f, seed) * 0.55f + noise(p * 2.9f, seed + 1) * 0.3f +
           noise(p * 6.1f, seed + 2) * 0.15f;
}

// A unit icosahedron split `levels` times, each corner pushed out onto the sphere.
void icosphere(int levels, std::vector<vec3>& corners,
               std::vector<std::array<uint32_t, 3>>& faces) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    corners = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (vec3& c : corners) {
        c = glm::normalize(c);
    }
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < levels; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
        auto middle = [&](uint32_t a, uint32_t b) {
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            const auto it = middles.find(key);
            if (it != middles.end()) {
                return it->second;
            }
            corners.push_back(glm::normalize(corners[a] + corners[b]));
            const auto index = static_cast<uint32_t>(corners.size() - 1);
            middles.emplace(key, index);
            return index;
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (const auto& f : faces) {
            const uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]),
                           ca = middle(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
}

struct Lump {
    vec3 centre;  // at the water line; the lump's height above water is radii.y
    vec3 radii;
    float yaw;  // degrees
    uint32_t seed;
};

void lump(Mesh& mesh, const Lump& l) {
    std::vector<vec3> corners;
    std::vector<std::array<uint32_t, 3>> faces;
    icosphere(2, corners, faces);
    const float yaw = l.yaw * 3.14159265f / 180.0f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    std::vector<vec3> placed;
    for (const vec3& unit : corners) {
        vec3 p = unit * (1.0f + 0.28f * roughness(unit * 1.7f, l.seed));
        // Flatten the crown a little, as weather wears a rock down, and let the foot run deep
        // (straight down, so that the hull around it is no wider at the water than the stone).
        if (p.y > 0.55f) {
            p.y = 0.55f + (p.y - 0.55f) * 0.6f;
        }
        p *= l.radii;
        if (p.y < 0.0f) {
            p.y *= kDepth / l.radii.y;
        }
        placed.push_back(l.centre + vec3{c * p.x + s * p.z, p.y, -s * p.x + c * p.z});
    }
    const int grey = mesh.part(kRockGrey), brown = mesh.part(kRockBrown);
    const int pale = mesh.part(kRockPale), wet = mesh.part(kRockWet), lichen = mesh.part(kLichen);
    for (const auto& f : faces) {
        const vec3 a = placed[f[0]], b = placed[f[1]], cc = placed[f[2]];
        const vec3 mid = (a + b + cc) / 3.0f;
        vec3 out = mid - (l.centre + vec3{0.0f, 0.3f * l.radii.y, 0.0f});
        vec3 n = glm::cross(b - a, cc - a);
        if (glm::dot(n, out) < 0.0f) {
            n = -n;
        }
        const float upness = glm::dot(glm::normalize(n), vec3{0.0f, 1.0f, 0.0f});
        const float tone = noise(mid * 0.9f, l.seed + 7);
        int part = tone > 0.15f ? brown : grey;
        if (mid.y < kWetLine + 0.25f * noise(mid * 2.0f, l.seed + 3)) {
            part = wet;
        } else if (upness > 0.75f && mid.y > 0.5f * l.radii.y &&
                   noise(mid * 1.7f, l.seed + 5) > 0.1f) {
            part = lichen;
        } else if (upness > 0.3f && tone < -0.2f) {
            part = pale;
        }
        facing(mesh, part, a, b, cc, n);
    }
}

}  // namespace

Mesh buildRock(int variant) {
    // Each variant fits in about the 7 m square the old rock's collider covered.
    static const std::vector<Lump> kVariants[3] = {
        // A rounded head with a low ledge off its shoulder.
        {{{-0.4f, 0.0f, 0.3f}, {3.2f, 3.6f, 3.0f}, 10.0f, 11},
         {{2.2f, 0.0f, -1.6f}, {1.9f, 1.5f, 1.8f}, 40.0f, 12}},
        // A tall stack with a fallen block at its foot.
        {{{0.3f, 0.0f, 0.0f}, {2.6f, 5.2f, 2.4f}, -20.0f, 21},
         {{-2.1f, 0.0f, 1.4f}, {1.6f, 1.3f, 1.5f}, 15.0f, 22}},
        // A broad whaleback with two boulders.
        {{{0.0f, 0.0f, 0.0f}, {3.4f, 2.4f, 2.8f}, 30.0f, 31},
         {{-2.2f, 0.0f, -1.8f}, {1.3f, 1.6f, 1.2f}, 0.0f, 32},
         {{2.4f, 0.0f, 1.5f}, {1.1f, 1.1f, 1.2f}, 60.0f, 33}},
    };
    Mesh mesh;
    for (const Lump& l : kVariants[variant % 3]) {
        lump(mesh, l);
    }
    return mesh;
}

}  // namespace props
