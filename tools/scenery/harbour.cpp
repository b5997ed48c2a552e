// The harbour's buildings: sheds with pitched roofs, big doors toward the quay and a row of
// lit windows, and the ship-to-shore crane that stands on the quay's rails with its boom out
// over the water.
#include <cmath>

#include "models.h"
#include "palette.h"
#include "ships/shapes.h"

namespace scenery {

namespace {

using ships::Block;
using ships::BlockShape;
using ships::Face;

struct Shed {
    float halfLength, halfDepth;  // along the quay (x) and inland (z)
    float eaves, ridge;
    Material walls, roof;
    int doors;
    int windows;
};

Shed shedOf(int variant) {
    switch (variant) {
        case 1:
            return {18.0f,
                    10.0f,
                    9.0f,
                    12.5f,
                    paint("BrickWall", 0x9A4A36),
                    paint("SlateRoof", 0x4C5258),
                    2,
                    8};
        case 2:
            return {22.0f,
                    12.0f,
                    10.0f,
                    13.0f,
                    paint("CladWall", 0x9FB2BC),
                    paint("TealRoof", 0x2E5A5C),
                    3,
                    10};
        default:
            return {
                12.0f, 8.0f, 8.0f, 10.5f, paint("CreamWall", 0xD8CDB0), paint("TileRoof", 0x9A3C2A),
                1,     6};
    }
}

}  // namespace

Mesh buildWarehouse(int variant) {
    Mesh mesh;
    const Shed s = shedOf(variant);
    const int walls = mesh.part(s.walls);
    const int roof = mesh.part(s.roof);
    const int door = mesh.part(ships::kDarkSteel);
    const int glass = mesh.part(kLitWindow);
    BlockShape body;
    body.halfWidth = s.halfLength;
    body.zBack = -s.halfDepth;
    body.zFront = s.halfDepth;
    body.y0 = 0.0f;
    body.y1 = s.eaves;
    const Block block(mesh, walls, body);
    // Gables on the two ends and the two slopes of the roof, a little over the walls.
    const float over = 0.6f;
    for (float x : {-s.halfLength, s.halfLength}) {
        const vec3 a{x, s.eaves, -s.halfDepth}, b{x, s.eaves, s.halfDepth}, c{x, s.ridge, 0.0f};
        if (x < 0.0f) {
            mesh.triangle(walls, a, b, c);
        } else {
            mesh.triangle(walls, b, a, c);
        }
    }
    const float drop = (s.ridge - s.eaves) * over / s.halfDepth;
    for (float side : {-1.0f, 1.0f}) {
        const float x = s.halfLength + over;
        const vec3 eave0{-x, s.eaves - drop, side * (s.halfDepth + over)};
        const vec3 eave1{x, s.eaves - drop, side * (s.halfDepth + over)};
        ships::outwardQuad(mesh, roof, eave0, eave1, {x, s.ridge, 0.0f}, {-x, s.ridge, 0.0f},
                           vec3{0.0f, 0.0f, 0.0f});
        // The underside, seen from below the eaves.
        ships::outwardQuad(mesh, roof, eave0, eave1, {x, s.ridge - 0.3f, 0.0f},
                           {-x, s.ridge - 0.3f, 0.0f}, vec3{0.0f, s.ridge + 5.0f, 0.0f});
    }
    // The doors on the quay's side (−z is the block's back face), windows high on both long sides.
    const float doorWidth = 0.7f / static_cast<float>(s.doors + 1);
    for (int i = 0; i < s.doors; ++i) {
        const float u = (static_cast<float>(i) + 1.0f) / static_cast<float>(s.doors + 1);
        block.panel(door, Face::Back, u - doorWidth * 0.5f, u + doorWidth * 0.5f, 0.0f, 0.62f,
                    0.05f);
    }
    for (Face face : {Face::Back, Face::Front}) {
        for (int i = 0; i < s.windows; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(s.windows);
            block.panel(glass, face, u - 0.025f, u + 0.025f, 0.72f, 0.9f, 0.05f);
        }
    }
    return mesh;
}

Mesh buildCrane() {
    Mesh mesh;
    const int red = mesh.part(paint("CraneRed", 0xC2402C, 0.6f));
    const int white = mesh.part(paint("CraneWhite", 0xE8E8E2, 0.6f));
    const int steel = mesh.part(ships::kDarkSteel);
    const int glass = mesh.part(ships::kGlass);
    const int light = mesh.part(kRedLight);
    const vec3 up{0.0f, 1.0f, 0.0f};
    // Four legs on the two rails (z = ±8, x = ±7), bogies under them, the portal on top.
    for (float x : {-7.0f, 7.0f}) {
        for (float z : {-8.0f, 8.0f}) {
            ships::box(mesh, red, {x - 0.6f, 1.2f, z - 0.6f}, {x + 0.6f, 30.0f, z + 0.6f});
            ships::box(mesh, steel, {x - 1.6f, 0.0f, z - 0.5f}, {x + 1.6f, 1.2f, z + 0.5f});
        }
        ships::box(mesh, red, {x - 0.5f, 28.0f, -8.6f}, {x + 0.5f, 30.0f, 8.6f});
        ships::box(mesh, red, {x - 0.4f, 9.0f, -8.0f}, {x + 0.4f, 10.0f, 8.0f});
    }
    for (float z : {-8.0f, 8.0f}) {
        ships::box(mesh, red, {-7.6f, 28.0f, z - 0.5f}, {7.6f, 30.0f, z + 0.5f});
    }
    // The boom: two chords from over the water to the backreach, with cross members.
    for (float x : {-2.2f, 2.2f}) {
        ships::box(mesh, red, {x - 0.4f, 30.0f, -46.0f}, {x + 0.4f, 31.8f, 22.0f});
    }
    for (float z = -44.0f; z <= 20.0f; z += 8.0f) {
        ships::box(mesh, red, {-2.2f, 31.4f, z - 0.25f}, {2.2f, 31.8f, z + 0.25f});
    }
    // The machinery house on the portal, the A-frame and its stays to the boom's two ends.
    ships::box(mesh, white, {-3.5f, 31.8f, 10.0f}, {3.5f, 35.5f, 21.0f});
    for (float x : {-1.0f, 1.0f}) {
        const vec3 foot{x * 6.5f, 30.0f, 6.0f};
        const vec3 apex{x * 1.2f, 52.0f, 8.0f};
        ships::tube(mesh, red, {foot, apex}, 0.45f, 6);
        ships::tube(mesh, steel, {apex, {x * 2.2f, 31.8f, -46.0f}}, 0.12f, 4);
        ships::tube(mesh, steel, {apex, {x * 2.2f, 31.8f, 21.0f}}, 0.12f, 4);
    }
    ships::box(mesh, red, {-1.6f, 51.0f, 7.4f}, {1.6f, 52.6f, 8.6f});
    ships::box(mesh, light, {-0.3f, 52.6f, 7.7f}, {0.3f, 53.2f, 8.3f});
    // The trolley with its driver's cab, the hoist ropes and the spreader over the water.
    ships::box(mesh, white, {-2.0f, 28.2f, -26.0f}, {2.0f, 30.0f, -21.0f});
    ships::box(mesh, glass, {-1.2f, 26.4f, -25.5f}, {1.2f, 28.2f, -23.0f});
    for (float x : {-1.2f, 1.2f}) {
        ships::cylinder(mesh, steel, {x, 13.0f, -22.5f}, up, 15.2f, 0.06f, 0.06f, 4, false);
    }
    ships::box(mesh, steel, {-1.4f, 12.4f, -28.5f}, {1.4f, 13.0f, -16.5f});
    return mesh;
}

}  // namespace scenery
