// The lifting bridges: a pillar with its tower, and the decks that lift. A pillar stands in the
// water with the channel toward its +x face; its tower keeps clear of the 1.5 m beside that face
// where a raised deck stands. A deck is a steel leaf 8 m wide with a road, rails and braced
// girders, centred on its middle so one model serves a leaf hinged at either end.
#include <cmath>

#include <glm/geometric.hpp>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

namespace {

// The pillar: its template collider's 8 × 12 × 10 m box, from 2 m under the water to 10 m.
constexpr float kPierHalfX = 4.0f, kPierHalfZ = 5.0f;
constexpr float kPierTop = 10.0f;
// The leaf: 8 m wide, 1 m deep.
constexpr float kLeafHalfWidth = 4.0f;

}  // namespace

Mesh buildBridgeTower() {
    Mesh mesh;
    const int concrete = mesh.part(kConcrete);
    const int dark = mesh.part(kDarkConcrete);
    const int red = mesh.part(kBridgeRed);
    const int roof = mesh.part(kRoof);
    const int glass = mesh.part(ships::kGlass);
    const int steel = mesh.part(ships::kDarkSteel);
    // The pier, stained dark where the waves reach, under a coping slab.
    ships::box(mesh, dark, {-kPierHalfX, -2.0f, -kPierHalfZ}, {kPierHalfX, 0.8f, kPierHalfZ});
    ships::box(mesh, concrete, {-kPierHalfX, 0.8f, -kPierHalfZ},
               {kPierHalfX, kPierTop - 0.4f, kPierHalfZ});
    ships::box(mesh, dark, {-kPierHalfX - 0.1f, kPierTop - 0.4f, -kPierHalfZ - 0.1f},
               {kPierHalfX + 0.1f, kPierTop, kPierHalfZ + 0.1f});
    // The tower: four legs tied by beams on every face, an open frame that the sky shows
    // through, carrying the machine house.
    constexpr float x0 = -3.6f, x1 = 2.4f;
    constexpr float z0 = -4.4f, z1 = 4.4f;
    constexpr float leg = 1.1f;
    constexpr float legTop = 19.0f;
    for (float x : {x0, x1 - leg}) {
        for (float z : {z0, z1 - leg}) {
            ships::box(mesh, red, {x, kPierTop, z}, {x + leg, legTop, z + leg});
        }
    }
    for (float y : {13.5f, 17.0f}) {
        for (float z : {z0 + 0.2f, z1 - 0.8f}) {
            ships::box(mesh, red, {x0 + leg, y, z}, {x1 - leg, y + 0.6f, z + 0.6f});
        }
        for (float x : {x0 + 0.2f, x1 - 0.8f}) {
            ships::box(mesh, red, {x, y, z0 + leg}, {x + 0.6f, y + 0.6f, z1 - leg});
        }
    }
    ships::BlockShape house;
    house.x = 0.5f * (x0 + x1) - 0.1f;
    house.halfWidth = 0.5f * (x1 - x0) + 0.3f;
    house.y0 = legTop;
    house.y1 = legTop + 3.2f;
    house.zBack = -4.8f;
    house.zFront = 4.8f;
    const ships::Block walls(mesh, concrete, house);
    for (ships::Face face : {ships::Face::Front, ships::Face::Back}) {
        for (int i = 0; i < 3; ++i) {
            const float u = 0.12f + 0.28f * static_cast<float>(i);
            walls.panel(glass, face, u, u + 0.18f, 0.35f, 0.8f);
        }
    }
    for (ships::Face face : {ships::Face::Port, ships::Face::Starboard}) {
        for (int i = 0; i < 4; ++i) {
            const float u = 0.08f + 0.23f * static_cast<float>(i);
            walls.panel(glass, face, u, u + 0.14f, 0.35f, 0.8f);
        }
    }
    ships::BlockShape cap = house;
    cap.x = house.x;
    cap.halfWidth = house.halfWidth + 0.3f;
    cap.y0 = house.y1;
    cap.y1 = house.y1 + 2.2f;
    cap.zBack = house.zBack - 0.3f;
    cap.zFront = house.zFront + 0.3f;
    cap.topHalfWidth = 0.4f;
    cap.topZBack = 2.0f;
    cap.topZFront = -2.0f;
    const ships::Block roofBlock(mesh, roof, cap);
    // The roof's eaves would show the house's open floor from below; close it.
    ships::outwardQuad(mesh, roof, {cap.x - cap.halfWidth, cap.y0, cap.zBack},
                       {cap.x + cap.halfWidth, cap.y0, cap.zBack},
                       {cap.x + cap.halfWidth, cap.y0, cap.zFront},
                       {cap.x - cap.halfWidth, cap.y0, cap.zFront}, roofBlock.centre());
    // A flagpole on the ridge.
    ships::cylinder(mesh, steel, {house.x, cap.y1 - 0.1f, 0.0f}, {0.0f, 1.0f, 0.0f}, 2.5f, 0.05f,
                    0.04f, 6);
    return mesh;
}

Mesh buildBridgeLeaf(float length) {
    Mesh mesh;
    const int red = mesh.part(kBridgeRed);
    const int asphalt = mesh.part(kAsphalt);
    const int white = mesh.part(kRoadWhite);
    const int concrete = mesh.part(kConcrete);
    const int steel = mesh.part(ships::kDarkSteel);
    const float half = 0.5f * length;
    // The girders on either side, the deck between them and cross beams underneath.
    for (float z : {-kLeafHalfWidth, kLeafHalfWidth - 0.45f}) {
        ships::box(mesh, red, {-half, -0.55f, z}, {half, 0.5f, z + 0.45f});
    }
    ships::box(mesh, steel, {-half, -0.3f, -kLeafHalfWidth + 0.45f},
               {half, 0.3f, kLeafHalfWidth - 0.45f});
    const int beams = static_cast<int>(length / 3.0f);
    for (int i = 0; i <= beams; ++i) {
        const float x = -half + 0.3f + (length - 0.6f) * static_cast<float>(i) / beams;
        ships::box(mesh, red, {x - 0.2f, -0.5f, -kLeafHalfWidth + 0.45f},
                   {x + 0.2f, -0.3f, kLeafHalfWidth - 0.45f});
    }
    // The road with its centre line, and a footway each side.
    const float road = kLeafHalfWidth - 1.1f;
    ships::outwardQuad(mesh, asphalt, {-half, 0.31f, -road}, {half, 0.31f, -road},
                       {half, 0.31f, road}, {-half, 0.31f, road}, {0.0f, 0.0f, 0.0f});
    for (float x = -half + 0.5f; x + 1.0f <= half; x += 2.5f) {
        ships::outwardQuad(mesh, white, {x, 0.32f, -0.08f}, {x + 1.2f, 0.32f, -0.08f},
                           {x + 1.2f, 0.32f, 0.08f}, {x, 0.32f, 0.08f}, {x, 0.0f, 0.0f});
    }
    for (float z0 : {-kLeafHalfWidth + 0.45f, road}) {
        ships::box(mesh, concrete, {-half, 0.3f, z0}, {half, 0.42f, z0 + 0.65f});
    }
    // Rails on the girders, and diagonal braces on the girders' outer faces, which are what a
    // ship sees of a raised leaf.
    const int posts = static_cast<int>(length / 1.5f);
    for (float z : {-kLeafHalfWidth + 0.22f, kLeafHalfWidth - 0.22f}) {
        for (int i = 0; i <= posts; ++i) {
            const float x = -half + 0.2f + (length - 0.4f) * static_cast<float>(i) / posts;
            ships::cylinder(mesh, steel, {x, 0.5f, z}, {0.0f, 1.0f, 0.0f}, 1.0f, 0.04f, 0.04f, 4,
                            false);
        }
        ships::cylinder(mesh, steel, {-half, 1.5f, z}, {1.0f, 0.0f, 0.0f}, length, 0.05f, 0.05f, 4,
                        false);
    }
    const int bays = static_cast<int>(length / 2.5f);
    for (float z : {-kLeafHalfWidth - 0.03f, kLeafHalfWidth + 0.03f}) {
        for (int i = 0; i < bays; ++i) {
            const float xa = -half + length * static_cast<float>(i) / bays;
            const float xb = -half + length * static_cast<float>(i + 1) / bays;
            const bool rising = i % 2 == 0;
            const vec3 from{xa, rising ? -0.45f : 0.4f, z};
            const vec3 to{xb, rising ? 0.4f : -0.45f, z};
            ships::cylinder(mesh, steel, from, to - from, glm::length(to - from), 0.06f, 0.06f, 4,
                            false);
        }
    }
    return mesh;
}

}  // namespace props
