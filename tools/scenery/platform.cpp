// The offshore platform: four legs braced above the masts of passing ships, a deck with its
// modules, a drilling derrick, a helideck, a pedestal crane and a flare burning at the end of its
// boom. Ships can pass under the deck between the legs.
#include <cmath>

#include "models.h"
#include "palette.h"
#include "ships/shapes.h"

namespace scenery {

Mesh buildPlatform() {
    Mesh mesh;
    const int legs = mesh.part(paint("LegYellow", 0xC8A232, 0.6f));
    const int wet = mesh.part(kWetStone);
    const int deck = mesh.part(paint("DeckGrey", 0x70747A, 0.8f));
    const int steel = mesh.part(ships::kSteel);
    const int dark = mesh.part(ships::kDarkSteel);
    const int white = mesh.part(paint("ModuleWhite", 0xE4E6E2, 0.6f));
    const int blue = mesh.part(paint("ModuleBlue", 0x2C5A8C, 0.6f));
    const int orange = mesh.part(paint("ModuleOrange", 0xD0662A, 0.6f));
    const int green = mesh.part(paint("HelideckGreen", 0x3E6A48, 0.8f));
    const int glass = mesh.part(kLitWindow);
    const int flame = mesh.part(kFlame);
    const int beacon = mesh.part(kRedLight);
    const vec3 up{0.0f, 1.0f, 0.0f};
    constexpr float kLeg = 14.0f;  // the legs stand at (±14, ±14)
    constexpr float kDeck = 18.0f;

    for (float x : {-kLeg, kLeg}) {
        for (float z : {-kLeg, kLeg}) {
            ships::cylinder(mesh, wet, {x, -4.0f, z}, up, 5.0f, 1.9f, 1.9f, 10, false);
            ships::cylinder(mesh, legs, {x, 1.0f, z}, up, kDeck - 1.0f, 1.9f, 1.6f, 10, false);
        }
    }
    // Braces between neighbouring legs: a ring at 10 m and crosses up to the deck, all higher
    // than a passing ship's mast.
    const vec3 corner[4] = {
        {-kLeg, 0.0f, -kLeg}, {kLeg, 0.0f, -kLeg}, {kLeg, 0.0f, kLeg}, {-kLeg, 0.0f, kLeg}};
    for (int i = 0; i < 4; ++i) {
        const vec3 a = corner[i], b = corner[(i + 1) % 4];
        ships::tube(mesh, legs, {a + up * 10.0f, b + up * 10.0f}, 0.45f, 6);
        ships::tube(mesh, legs, {a + up * 10.0f, b + up * (kDeck - 0.5f)}, 0.35f, 6);
        ships::tube(mesh, legs, {b + up * 10.0f, a + up * (kDeck - 0.5f)}, 0.35f, 6);
    }
    // The deck, its modules and living quarters with windows.
    ships::box(mesh, deck, {-20.0f, kDeck, -20.0f}, {20.0f, kDeck + 2.5f, 20.0f});
    const float y = kDeck + 2.5f;
    ships::box(mesh, blue, {-19.0f, y, 4.0f}, {-4.0f, y + 6.0f, 19.0f});
    ships::box(mesh, orange, {6.0f, y, 6.0f}, {18.0f, y + 4.0f, 18.0f});
    ships::BlockShape quarters;
    quarters.x = -11.0f;
    quarters.halfWidth = 8.0f;
    quarters.zBack = -19.0f;
    quarters.zFront = -6.0f;
    quarters.y0 = y;
    quarters.y1 = y + 9.0f;
    const ships::Block living(mesh, white, quarters);
    for (int row = 0; row < 3; ++row) {
        const float v = 0.15f + 0.3f * static_cast<float>(row);
        for (int i = 0; i < 6; ++i) {
            const float u = (static_cast<float>(i) + 0.5f) / 6.0f;
            living.panel(glass, ships::Face::Back, u - 0.04f, u + 0.04f, v, v + 0.14f, 0.05f);
            living.panel(glass, ships::Face::Port, u - 0.04f, u + 0.04f, v, v + 0.14f, 0.05f);
        }
    }
    // The helideck over the living quarters' corner, green with a white H.
    const float heli = y + 9.5f;
    ships::cylinder(mesh, dark, {-14.0f, y + 9.0f, -14.0f}, up, 0.5f, 9.0f, 9.0f, 8);
    ships::cylinder(mesh, green, {-14.0f, heli, -14.0f}, up, 0.05f, 8.6f, 8.6f, 8);
    ships::box(mesh, white, {-16.2f, heli + 0.05f, -17.0f}, {-15.2f, heli + 0.08f, -11.0f});
    ships::box(mesh, white, {-12.8f, heli + 0.05f, -17.0f}, {-11.8f, heli + 0.08f, -11.0f});
    ships::box(mesh, white, {-15.2f, heli + 0.05f, -14.5f}, {-12.8f, heli + 0.08f, -13.5f});
    // The derrick: four tapering corner posts and cross bars, a beacon on top.
    const float base = 5.0f, tip = 1.2f, height = 34.0f;
    const vec3 foot{8.0f, y + 4.0f, -10.0f};
    ships::box(mesh, orange, foot + vec3{-6.0f, -4.0f, -6.0f}, foot + vec3{6.0f, 0.0f, 6.0f});
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            ships::tube(
                mesh, steel,
                {foot + vec3{sx * base, 0.0f, sz * base}, foot + vec3{sx * tip, height, sz * tip}},
                0.25f, 4);
        }
    }
    for (int level = 1; level < 5; ++level) {
        const float t = static_cast<float>(level) / 5.0f;
        const float r = base + (tip - base) * t;
        const vec3 c = foot + up * (height * t);
        const vec3 ring[4] = {c + vec3{-r, 0.0f, -r}, c + vec3{r, 0.0f, -r}, c + vec3{r, 0.0f, r},
                              c + vec3{-r, 0.0f, r}};
        ships::tube(mesh, steel, {ring[0], ring[1], ring[2], ring[3], ring[0]}, 0.15f, 4);
    }
    ships::box(mesh, beacon, foot + vec3{-0.5f, height, -0.5f},
               foot + vec3{0.5f, height + 1.0f, 0.5f});
    // The pedestal crane by the deck's edge.
    ships::cylinder(mesh, orange, {17.0f, y, -17.0f}, up, 6.0f, 1.2f, 1.2f, 8);
    ships::box(mesh, white, {15.0f, y + 6.0f, -19.0f}, {19.0f, y + 9.0f, -15.0f});
    ships::tube(mesh, orange, {{17.0f, y + 8.0f, -17.0f}, {34.0f, y + 18.0f, -26.0f}}, 0.5f, 6);
    // The flare boom out over the water from the far corner, and its flame.
    const vec3 boom0{20.0f, y, 18.0f}, boom1{40.0f, y + 12.0f, 34.0f};
    ships::tube(mesh, steel, {boom0, boom1}, 0.6f, 6);
    ships::cylinder(mesh, flame, boom1, up, 4.5f, 1.1f, 0.0f, 8);
    return mesh;
}

}  // namespace scenery
