// The lighthouse: a banded tower on a rocky islet, its gallery and railing, the lit lantern under
// a red cap, and the keeper's cottage at its foot.
#include <cmath>

#include "island.h"
#include "models.h"
#include "palette.h"
#include "ships/shapes.h"

namespace scenery {

Mesh buildLighthouse() {
    Mesh mesh;
    IslandShape base{16.0f, 3.5f, 1.15f, 1.0f, 4.0f, 5.0f, 0, 0, 7};
    const float foot = island(mesh, base) - 0.6f;
    const int white = mesh.part(paint("TowerWhite", 0xF0EEE6, 0.6f));
    const int red = mesh.part(paint("TowerRed", 0xB02A22, 0.6f));
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kLamp);
    const vec3 up{0.0f, 1.0f, 0.0f};
    // Five bands from the foot to the gallery, tapering.
    const float top = foot + 22.0f;
    const int bands = 5;
    for (int i = 0; i < bands; ++i) {
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        const float y0 = foot + (top - foot) * t0, y1 = foot + (top - foot) * t1;
        ships::cylinder(mesh, i % 2 == 0 ? white : red, {0.0f, y0, 0.0f}, up, y1 - y0,
                        3.0f - 0.9f * t0, 3.0f - 0.9f * t1, 12, i == bands - 1);
    }
    // The gallery, its railing, the lantern and the cap with its vent.
    ships::cylinder(mesh, steel, {0.0f, top, 0.0f}, up, 0.5f, 3.0f, 3.0f, 12);
    std::vector<vec3> rail;
    for (int i = 0; i <= 12; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 12.0f;
        rail.push_back({2.9f * std::cos(a), top + 1.5f, 2.9f * std::sin(a)});
    }
    ships::tube(mesh, steel, rail, 0.06f, 4);
    ships::cylinder(mesh, lamp, {0.0f, top + 0.5f, 0.0f}, up, 3.0f, 1.6f, 1.6f, 10);
    ships::cylinder(mesh, red, {0.0f, top + 3.5f, 0.0f}, up, 2.0f, 2.0f, 0.3f, 10);
    ships::sphere(mesh, red, {0.0f, top + 5.7f, 0.0f}, 0.4f, 6, 4);
    // The keeper's cottage, a door and windows toward the sea, a pitched roof.
    const int walls = mesh.part(paint("CottageWall", 0xE6E0D0));
    const int roof = mesh.part(paint("CottageRoof", 0x6A3A2A));
    const int glass = mesh.part(kLitWindow);
    ships::BlockShape body;
    body.x = 6.5f;
    body.halfWidth = 2.8f;
    body.zBack = -3.6f;
    body.zFront = 3.6f;
    body.y0 = foot - 0.5f;
    body.y1 = foot + 3.0f;
    const ships::Block cottage(mesh, walls, body);
    cottage.panel(glass, ships::Face::Starboard, 0.2f, 0.35f, 0.45f, 0.8f, 0.04f);
    cottage.panel(glass, ships::Face::Starboard, 0.65f, 0.8f, 0.45f, 0.8f, 0.04f);
    cottage.panel(steel, ships::Face::Back, 0.4f, 0.6f, 0.15f, 0.8f, 0.04f);
    ships::BlockShape cap;
    cap.x = 6.5f;
    cap.halfWidth = 3.2f;
    cap.topHalfWidth = 0.1f;
    cap.zBack = -4.0f;
    cap.zFront = 4.0f;
    cap.y0 = foot + 3.0f;
    cap.y1 = foot + 5.0f;
    const ships::Block roofBlock(mesh, roof, cap);
    return mesh;
}

}  // namespace scenery
