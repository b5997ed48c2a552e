// The guide arrow: a chevron pointing along +z, 2 m across, crossed by a second, upright
// chevron along its middle. The chase camera looks at the arrow from about its own height, so
// the first chevron leans back, nose up, to face it: pointing ahead, that one shows as a caret
// with the upright one as its shaft; pointing aside, the upright one shows whole with the other
// as its shaft. Faces are bright yellow with a light of their own, edges dark, so it reads
// against sea and sky alike.
#include <cmath>

#include <array>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"

namespace props {

namespace {

// Tip, outer end, inner end and the notch, then the other arm, in (across, along).
constexpr std::array<vec2, 6> kOutline{
    {{0.0f, 0.9f}, {1.0f, -0.3f}, {1.0f, -0.85f}, {0.0f, 0.35f}, {-1.0f, -0.85f}, {-1.0f, -0.3f}}};

// How far the first chevron leans back from level.
constexpr float kLean = 50.0f * 3.14159265f / 180.0f;

// A chevron in the plane of `across` and `along` (its point), `halfThickness` either side of it
// along `normal`.
void chevron(Mesh& mesh, int face, int edge, vec3 across, vec3 along, vec3 normal, float size,
             float halfThickness) {
    auto at = [&](size_t i, float side) {
        return across * (kOutline[i].x * size) + along * (kOutline[i].y * size) +
               normal * (side * halfThickness);
    };
    // The outline is not convex; the notch splits it into two convex quads.
    constexpr std::array<std::array<size_t, 4>, 2> halves{{{0, 1, 2, 3}, {0, 3, 4, 5}}};
    for (float side : {-1.0f, 1.0f}) {
        for (const auto& q : halves) {
            facing(mesh, face, at(q[0], side), at(q[1], side), at(q[2], side), normal * side);
            facing(mesh, face, at(q[0], side), at(q[2], side), at(q[3], side), normal * side);
        }
    }
    for (size_t i = 0; i < kOutline.size(); ++i) {
        const size_t j = (i + 1) % kOutline.size();
        const vec3 a = at(i, -1.0f), b = at(j, -1.0f), c = at(j, 1.0f), d = at(i, 1.0f);
        // Outward is away from the outline's middle; for the notch's edges, away from the tip.
        const vec2 mid = 0.5f * (kOutline[i] + kOutline[j]);
        const vec2 inside = (i == 2 || i == 3) ? vec2{0.0f, 1.5f} : vec2{0.0f, -0.2f};
        const vec2 away = mid - inside;
        const vec3 out = across * away.x + along * away.y;
        facing(mesh, edge, a, b, c, out);
        facing(mesh, edge, a, c, d, out);
    }
}

}  // namespace

Mesh buildGuideArrow() {
    Mesh mesh;
    const int face = mesh.part(glowing("ArrowFace", 0xFFD23C, 0xA07010, 0.5f));
    const int edge = mesh.part(glowing("ArrowEdge", 0x4A2E08, 0x100800, 0.6f));
    const vec3 leaning{0.0f, std::sin(kLean), std::cos(kLean)};
    const vec3 leaningNormal{0.0f, std::cos(kLean), -std::sin(kLean)};
    chevron(mesh, face, edge, {1.0f, 0.0f, 0.0f}, leaning, leaningNormal, 1.0f, 0.1f);
    chevron(mesh, face, edge, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 0.75f,
            0.07f);
    return mesh;
}

}  // namespace props
