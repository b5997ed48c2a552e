// Ship1, the pilot launch: a low, fast, hard-chined hull with a heavy fender collar, a small
// wheelhouse amidships with "PILOT" along both sides, and an open stern for its outboard motor.
#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

Mesh buildPilotLaunch() {
    const Lines l{.sternZ = -3.5f,
                  .bowZ = 4.6f,
                  .keelY = -0.5f,
                  .deckY = 0.4f,
                  .halfBeam = 1.08f,
                  .chineHalf = 1.0f,
                  .chineY = -0.22f,
                  .sheerBow = 0.3f,
                  .sheerStern = 0.0f,
                  .forefoot = 0.45f,
                  .stemCurve = 1.7f,
                  .bowStart = 0.4f,
                  .deckEntrance = 1.7f,
                  .chineEntrance = 1.25f,
                  .transomBeam = 0.94f,
                  .bulwark = 0.0f,
                  .closedTransom = false};
    const Hull hull(l);

    Mesh mesh;
    const Material orange = paint("Hull", 0xE8A33A);
    const Material white = paint("House", 0xF2F6FA);
    hull.build(mesh, hullPaint(l, orange, paint("Deck", 0xC8CCD0, 0.9f), white));

    // The fender collar all round the sheer, stem included.
    std::vector<vec3> collar;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i <= 14; ++i) {
            const float share = static_cast<float>(side < 0.0f ? i : 14 - i) / 14.0f;
            const float z = l.sternZ + 0.05f + (l.bowZ - l.sternZ - 0.2f) * share;
            collar.push_back(
                {side * (hull.outerHalfBreadth(z) + 0.03f), hull.deckEdgeY(z) - 0.02f, z});
        }
    }
    tube(mesh, mesh.part(kRubber), collar, 0.08f);

    const int house = mesh.part(white);
    const int glass = mesh.part(kGlass);
    const BlockShape cabin{.y0 = hull.deckY(-0.8f) - 0.03f,
                           .y1 = 1.9f,
                           .halfWidth = 0.72f,
                           .zBack = -1.8f,
                           .zFront = 0.35f,
                           .topHalfWidth = 0.62f,
                           .topZBack = 0.1f,
                           .topZFront = -0.35f};
    const Block wheelhouse(mesh, house, cabin);
    windowRow(wheelhouse, glass, Face::Front, 2, 0.62f, 0.92f, 0.08f);
    windowRow(wheelhouse, glass, Face::Port, 2, 0.64f, 0.92f, 0.1f);
    windowRow(wheelhouse, glass, Face::Starboard, 2, 0.64f, 0.92f, 0.1f);
    wheelhouse.panel(glass, Face::Back, 0.25f, 0.75f, 0.6f, 0.9f);
    wheelhouse.panel(mesh.part(kDarkSteel), Face::Back, 0.3f, 0.7f, 0.05f, 0.5f);

    // "PILOT" below the side windows, reading from aft to forward on starboard and from
    // forward to aft on port, as letters on a boat's sides do.
    const int lettering = mesh.part(paint("Lettering", 0x14202C));
    const float height = 0.32f;
    const float width = 4.0f * 5.0f * height / 5.0f - height / 5.0f;
    const float y = cabin.y0 + 0.3f;
    const float mid = 0.5f * (cabin.zBack + cabin.zFront) - 0.05f;
    const float side = cabin.halfWidth - 0.05f * (y - cabin.y0);
    letters(mesh, lettering, "PILOT", {side, y, mid - 0.5f * width}, {0.0f, 0.0f, 1.0f},
            {0.0f, 1.0f, 0.0f}, height, {1.0f, 0.0f, 0.0f});
    letters(mesh, lettering, "PILOT", {-side, y, mid + 0.5f * width}, {0.0f, 0.0f, -1.0f},
            {0.0f, 1.0f, 0.0f}, height, {-1.0f, 0.0f, 0.0f});

    // An orange roof, so the launch reads as a pilot from above too.
    box(mesh, mesh.part(orange), {-0.68f, 1.9f, -1.78f}, {0.68f, 1.98f, 0.05f});

    // A grab rail on the roof and the light mast.
    const int steel = mesh.part(kSteel);
    for (float x : {-0.5f, 0.5f}) {
        tube(mesh, steel,
             {{x, 1.98f, -1.4f}, {x, 2.08f, -1.3f}, {x, 2.08f, -0.7f}, {x, 1.98f, -0.6f}}, 0.025f,
             4);
    }
    mast(mesh, {0.0f, 1.98f, -0.4f}, 0.8f, 0.04f, 0.0f);
    navigationLights(mesh, 1.55f, -0.05f, 0.64f, {0.0f, 2.78f, -0.4f});
    return mesh;
}

}  // namespace ships
