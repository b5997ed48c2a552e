// Ship5, the fireboat: a long red planing hull with a white band, a red deckhouse under a white
// wheelhouse and, behind it, a tower carrying water monitors high above the deck, with more
// monitors on the bow and the stern.
#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

namespace {

// A water monitor: a swivel drum and a nozzle pointing forward and up.
void monitor(Mesh& mesh, vec3 base, vec3 aim) {
    const int metal = mesh.part(paint("Monitor", 0xD0D0D0, 0.4f));
    cylinder(mesh, metal, base, {0.0f, 1.0f, 0.0f}, 0.24f, 0.13f, 0.12f, 8);
    cylinder(mesh, metal, base + vec3{0.0f, 0.2f, 0.0f}, aim, 0.8f, 0.09f, 0.05f, 8);
}

}  // namespace

Mesh buildFireboat() {
    const Lines l{.sternZ = -5.5f,
                  .bowZ = 7.0f,
                  .keelY = -0.7f,
                  .deckY = 0.5f,
                  .halfBeam = 1.58f,
                  .chineHalf = 1.42f,
                  .chineY = -0.34f,
                  .sheerBow = 0.45f,
                  .sheerStern = 0.0f,
                  .forefoot = 0.4f,
                  .stemCurve = 1.6f,
                  .bowStart = 0.42f,
                  .deckEntrance = 1.7f,
                  .chineEntrance = 1.25f,
                  .transomBeam = 0.93f,
                  .bulwark = 0.14f,
                  .closedTransom = false};
    const Hull hull(l);

    Mesh mesh;
    const Material red = paint("Hull", 0xB02828);
    const Material white = paint("House", 0xF2F6FA);
    Paint p = hullPaint(l, red, paint("Deck", 0x8E959B, 0.9f), paint("Bulwark", 0xF2F6FA));
    p.bands.back().top = 0.3f;
    p.bands.push_back({0.42f, paint("Band", 0xF2F6FA)});
    p.bands.push_back({0.0f, red});
    hull.build(mesh, p);

    const int house = mesh.part(white);
    const int redHouse = mesh.part(red);
    const int glass = mesh.part(kGlass);
    const BlockShape cabin{.y0 = hull.deckY(-1.3f) - 0.04f,
                           .y1 = 1.65f,
                           .halfWidth = 1.1f,
                           .zBack = -2.9f,
                           .zFront = 0.3f,
                           .topZFront = -0.3f};
    const Block deckhouse(mesh, redHouse, cabin);
    windowRow(deckhouse, glass, Face::Port, 4, 0.45f, 0.8f, 0.2f);
    windowRow(deckhouse, glass, Face::Starboard, 4, 0.45f, 0.8f, 0.2f);
    windowRow(deckhouse, glass, Face::Front, 3, 0.4f, 0.85f, 0.1f);
    const int lettering = mesh.part(paint("Lettering", 0xF2F6FA));
    const float h = 0.28f;
    const float y = cabin.y0 + 0.12f;
    letters(mesh, lettering, "FIRE", {cabin.halfWidth, y, -2.0f}, {0.0f, 0.0f, 1.0f},
            {0.0f, 1.0f, 0.0f}, h, {1.0f, 0.0f, 0.0f});
    letters(mesh, lettering, "FIRE", {-cabin.halfWidth, y, -0.75f}, {0.0f, 0.0f, -1.0f},
            {0.0f, 1.0f, 0.0f}, h, {-1.0f, 0.0f, 0.0f});

    const BlockShape top{.y0 = 1.65f,
                         .y1 = 2.3f,
                         .halfWidth = 0.95f,
                         .zBack = -1.6f,
                         .zFront = 0.0f,
                         .topHalfWidth = 0.88f,
                         .topZFront = -0.2f};
    const Block wheelhouse(mesh, house, top);
    windowRow(wheelhouse, glass, Face::Front, 3, 0.25f, 0.88f, 0.08f);
    windowRow(wheelhouse, glass, Face::Port, 2, 0.25f, 0.88f, 0.12f);
    windowRow(wheelhouse, glass, Face::Starboard, 2, 0.25f, 0.88f, 0.12f);

    // The monitor tower aft of the wheelhouse: four red legs, cross-braced, under a platform.
    const int tower = mesh.part(red);
    const float towerZ = -2.3f;
    const float legTop = 3.7f;
    for (float x : {-0.45f, 0.45f}) {
        for (float dz : {-0.4f, 0.4f}) {
            box(mesh, tower, {x - 0.06f, 1.65f, towerZ + dz - 0.06f},
                {x + 0.06f, legTop, towerZ + dz + 0.06f});
        }
        box(mesh, tower, {x - 0.04f, 2.6f, towerZ - 0.4f}, {x + 0.04f, 2.68f, towerZ + 0.4f});
    }
    box(mesh, tower, {-0.6f, legTop, towerZ - 0.55f}, {0.6f, legTop + 0.1f, towerZ + 0.55f});
    // A rail round the platform.
    const int steel = mesh.part(kSteel);
    const float railY = legTop + 0.45f;
    tube(mesh, steel,
         {{-0.58f, railY, towerZ - 0.53f},
          {-0.58f, railY, towerZ + 0.53f},
          {0.58f, railY, towerZ + 0.53f},
          {0.58f, railY, towerZ - 0.53f},
          {-0.58f, railY, towerZ - 0.53f}},
         0.025f, 4);
    monitor(mesh, {-0.3f, legTop + 0.1f, towerZ + 0.2f}, {-0.15f, 0.45f, 1.0f});
    monitor(mesh, {0.3f, legTop + 0.1f, towerZ + 0.2f}, {0.15f, 0.45f, 1.0f});
    monitor(mesh, {0.0f, hull.deckY(3.6f), 3.6f}, {0.0f, 0.35f, 1.0f});
    monitor(mesh, {0.0f, hull.deckY(-4.3f), -4.3f}, {0.0f, 0.5f, -1.0f});

    // The light mast stands on the tower, the highest point of the boat.
    const vec3 mastBase{0.0f, legTop + 0.1f, towerZ - 0.4f};
    mast(mesh, mastBase, 0.9f, 0.045f, 0.3f);
    radar(mesh, {0.0f, 2.3f, -0.9f}, 0.9f);
    navigationLights(mesh, 1.95f, -0.3f, 0.9f, mastBase + vec3{0.0f, 0.9f, 0.0f});
    return mesh;
}

}  // namespace ships
