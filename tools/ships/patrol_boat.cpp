// Ship2, the patrol boat: a long, sharp-bowed planing hull in grey with a blue stripe, a
// raked deckhouse, and a tall mast carrying the radar scanner and the masthead light.
#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

Mesh buildPatrolBoat() {
    const Lines l{.sternZ = -4.5f,
                  .bowZ = 5.9f,
                  .keelY = -0.6f,
                  .deckY = 0.42f,
                  .halfBeam = 1.36f,
                  .chineHalf = 1.22f,
                  .chineY = -0.26f,
                  .sheerBow = 0.42f,
                  .sheerStern = 0.0f,
                  .forefoot = 0.42f,
                  .stemCurve = 1.4f,
                  .bowStart = 0.32f,
                  .deckEntrance = 1.25f,
                  .chineEntrance = 1.05f,
                  .transomBeam = 0.92f,
                  .bulwark = 0.1f,
                  .bulwarkThickness = 0.05f,
                  .closedTransom = false};
    const Hull hull(l);

    Mesh mesh;
    const Material grey = paint("Hull", 0x98A2AA, 0.6f);
    Paint p = hullPaint(l, grey, paint("Deck", 0x6E777F, 0.85f), paint("Bulwark", 0x8A949C));
    // A blue stripe along the topsides, the template's colour.
    p.bands.back().top = 0.04f;
    p.bands.push_back({0.3f, paint("Stripe", 0x3A6E9E)});
    p.bands.push_back({0.0f, grey});
    hull.build(mesh, p);

    const int house = mesh.part(paint("House", 0xD8DEE4, 0.6f));
    const int glass = mesh.part(kGlass);
    const BlockShape low{.y0 = hull.deckY(-1.0f) - 0.03f,
                         .y1 = 1.55f,
                         .halfWidth = 1.05f,
                         .zBack = -2.7f,
                         .zFront = 0.7f,
                         .topHalfWidth = 0.95f,
                         .topZFront = -0.55f};
    const Block deckhouse(mesh, house, low);
    windowRow(deckhouse, glass, Face::Front, 3, 0.45f, 0.9f, 0.08f);
    windowRow(deckhouse, glass, Face::Port, 4, 0.5f, 0.85f, 0.12f);
    windowRow(deckhouse, glass, Face::Starboard, 4, 0.5f, 0.85f, 0.12f);

    const BlockShape top{.y0 = 1.55f,
                         .y1 = 2.1f,
                         .halfWidth = 0.85f,
                         .zBack = -2.2f,
                         .zFront = -0.3f,
                         .topHalfWidth = 0.78f,
                         .topZFront = -0.3f};
    const Block bridge(mesh, house, top);
    windowRow(bridge, glass, Face::Front, 3, 0.25f, 0.85f, 0.08f);
    windowRow(bridge, glass, Face::Port, 2, 0.3f, 0.85f, 0.12f);
    windowRow(bridge, glass, Face::Starboard, 2, 0.3f, 0.85f, 0.12f);

    // The mast, a tapered pole with a platform for the scanner partway up.
    const vec3 base{0.0f, 2.1f, -1.4f};
    mast(mesh, base, 1.6f, 0.08f, 0.45f);
    box(mesh, mesh.part(kSteel), base + vec3{-0.25f, 0.75f, -0.2f}, base + vec3{0.25f, 0.8f, 0.2f});
    radar(mesh, base + vec3{0.0f, 0.8f, 0.0f}, 1.3f);
    // A blue light bar on the bridge roof.
    box(mesh, mesh.part(Material{"BlueLight", rgb(0x2A5CFF), rgb(0x1030C0), 0.3f, 0.0f}),
        {-0.3f, 2.1f, -0.75f}, {0.3f, 2.2f, -0.6f});
    navigationLights(mesh, 1.8f, -0.6f, 0.82f, base + vec3{0.0f, 1.6f, 0.0f});
    return mesh;
}

}  // namespace ships
