// The checkpoint: a gate to drive through, two spar buoys 32 m apart under a chequered banner.
// The banner's bar across the top is what sets it apart from a save point's lone beacons, in
// any colour vision; it hangs at 8.4 m, above the tallest ship.
#include <cmath>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

namespace {

constexpr float kHalfSpan = 16.0f;
constexpr float kBannerLow = 8.4f, kBannerHigh = 10.0f;
constexpr float kBannerHalfThickness = 0.06f;
constexpr int kBannerColumns = 40;
constexpr int kBannerRows = 2;

void sparBuoy(Mesh& mesh, float x, float outward) {
    const int orange = mesh.part(kGateOrange);
    const int white = mesh.part(kGateWhite);
    const int steel = mesh.part(ships::kDarkSteel);
    const vec3 up{0.0f, 1.0f, 0.0f};
    // The float, orange with a white belt, and a cone up to the spar.
    ships::cylinder(mesh, orange, {x, -0.9f, 0.0f}, up, 1.1f, 1.0f, 1.0f, 14);
    ships::cylinder(mesh, white, {x, 0.2f, 0.0f}, up, 0.3f, 1.0f, 1.0f, 14, false);
    ships::cylinder(mesh, orange, {x, 0.5f, 0.0f}, up, 0.5f, 1.0f, 0.35f, 14);
    bandedPost(mesh, white, orange, {x, 1.0f, 0.0f}, 0.3f, kBannerHigh + 0.6f - 1.0f, 1.2f);
    // A pennant on top, streaming away from the gate.
    const float top = kBannerHigh + 0.6f;
    ships::cylinder(mesh, steel, {x, top, 0.0f}, up, 1.1f, 0.06f, 0.05f, 6);
    const vec3 a{x, top + 1.05f, 0.0f}, b{x, top + 0.45f, 0.0f};
    const vec3 c{x + outward * 1.5f, top + 0.8f, 0.0f};
    mesh.triangle(orange, a, b, c);
    mesh.triangle(orange, a, c, b);
}

void banner(Mesh& mesh) {
    const int orange = mesh.part(kGateOrange);
    const int white = mesh.part(kGateWhite);
    const int steel = mesh.part(ships::kDarkSteel);
    const float x0 = -kHalfSpan + 0.3f, x1 = kHalfSpan - 0.3f;
    const float w = (x1 - x0) / kBannerColumns;
    const float h = (kBannerHigh - kBannerLow) / kBannerRows;
    for (int col = 0; col < kBannerColumns; ++col) {
        for (int row = 0; row < kBannerRows; ++row) {
            const int part = (col + row) % 2 == 0 ? orange : white;
            const float xa = x0 + w * static_cast<float>(col), xb = xa + w;
            const float ya = kBannerLow + h * static_cast<float>(row), yb = ya + h;
            for (float z : {-kBannerHalfThickness, kBannerHalfThickness}) {
                ships::outwardQuad(mesh, part, {xa, ya, z}, {xb, ya, z}, {xb, yb, z}, {xa, yb, z},
                                   {0.5f * (xa + xb), 0.5f * (ya + yb), 0.0f});
            }
        }
    }
    // Steel bars along its edges, from spar to spar.
    for (float y : {kBannerLow - 0.08f, kBannerHigh + 0.08f}) {
        ships::cylinder(mesh, steel, {x0 - 0.3f, y, 0.0f}, {1.0f, 0.0f, 0.0f}, x1 - x0 + 0.6f, 0.1f,
                        0.1f, 6, false);
    }
}

}  // namespace

Mesh buildCheckpointGate() {
    Mesh mesh;
    sparBuoy(mesh, -kHalfSpan, -1.0f);
    sparBuoy(mesh, kHalfSpan, 1.0f);
    banner(mesh);
    return mesh;
}

}  // namespace props
