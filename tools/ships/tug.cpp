// Ship0, the harbour tug: a short, deep, round-bilged hull with a high bow, a fender belt round
// the sheer and a thick fender on the stem, the wheelhouse forward with windows all round, twin
// stacks behind it and the towing hook on the long low after deck.
#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

Mesh buildTug() {
    const Lines l{.sternZ = -3.0f,
                  .bowZ = 4.3f,
                  .keelY = -0.6f,
                  .deckY = 0.42f,
                  .halfBeam = 1.3f,
                  .chineHalf = 1.12f,
                  .chineY = -0.38f,
                  .sheerBow = 0.68f,
                  .sheerStern = 0.04f,
                  .forefoot = 0.32f,
                  .stemCurve = 2.2f,
                  .bowStart = 0.42f,
                  .deckEntrance = 2.4f,
                  .chineEntrance = 1.7f,
                  .transomBeam = 0.82f,
                  .transomRise = 0.18f,
                  .bulwark = 0.28f,
                  .hardChine = false};
    const Hull hull(l);

    Mesh mesh;
    const Material red = paint("Hull", 0xC03020);
    const Material white = paint("House", 0xF2F6FA);
    hull.build(mesh, hullPaint(l, red, paint("Deck", 0x202020, 0.9f), paint("Bulwark", 0xE0E0E0)));

    // The fender belt along the sheer, and a thick fender round the stem.
    const int rubber = mesh.part(kRubber);
    for (float side : {-1.0f, 1.0f}) {
        std::vector<vec3> belt;
        for (float z = l.sternZ + 0.05f; z < l.bowZ - 0.3f; z += 0.45f) {
            belt.push_back(
                {side * (hull.outerHalfBreadth(z) + 0.02f), hull.deckEdgeY(z) - 0.06f, z});
        }
        tube(mesh, rubber, belt, 0.09f);
    }
    std::vector<vec3> bowFender;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i <= 5; ++i) {
            // Aft to the stem on port, then back aft on starboard.
            const float share = static_cast<float>(side < 0.0f ? i : 5 - i) / 5.0f;
            const float z = l.bowZ - 1.3f + 1.15f * share;
            bowFender.push_back(
                {side * (hull.outerHalfBreadth(z) * 0.97f), hull.deckEdgeY(z) - 0.22f, z});
        }
    }
    tube(mesh, rubber, bowFender, 0.15f, 8);
    fenderTyres(mesh, hull, -2.2f, 1.8f, 5);

    // The house forward of amidships, the wheelhouse on it, glass all round.
    const int house = mesh.part(white);
    const int glass = mesh.part(kGlass);
    const BlockShape lower{.y0 = hull.deckY(0.5f) - 0.05f,
                           .y1 = 1.45f,
                           .halfWidth = 0.95f,
                           .zBack = -0.7f,
                           .zFront = 1.8f,
                           .topZFront = -0.1f};
    const Block deckhouse(mesh, house, lower);
    deckhouse.panel(glass, Face::Front, 0.2f, 0.8f, 0.45f, 0.8f);
    windowRow(deckhouse, glass, Face::Port, 3, 0.45f, 0.75f, 0.5f);
    windowRow(deckhouse, glass, Face::Starboard, 3, 0.45f, 0.75f, 0.5f);

    const BlockShape upper{.y0 = 1.45f,
                           .y1 = 2.45f,
                           .halfWidth = 0.85f,
                           .zBack = -0.25f,
                           .zFront = 1.45f,
                           .topHalfWidth = 0.8f,
                           .topZFront = -0.12f};
    const Block wheelhouse(mesh, house, upper);
    windowRow(wheelhouse, glass, Face::Front, 3, 0.3f, 0.88f, 0.08f);
    windowRow(wheelhouse, glass, Face::Port, 3, 0.3f, 0.88f, 0.1f);
    windowRow(wheelhouse, glass, Face::Starboard, 3, 0.3f, 0.88f, 0.1f);
    windowRow(wheelhouse, glass, Face::Back, 2, 0.3f, 0.88f, 0.12f);
    // The roof overhangs the glass a little, as a visor.
    box(mesh, mesh.part(paint("Roof", 0xD8DCE0)), {-0.9f, 2.45f, -0.32f}, {0.9f, 2.52f, 1.45f});

    // Twin stacks behind the wheelhouse, black with a red band.
    const int stack = mesh.part(kDarkSteel);
    const int band = mesh.part(red);
    for (float x : {-0.45f, 0.45f}) {
        cylinder(mesh, stack, {x, 1.4f, -0.55f}, {0.0f, 1.0f, 0.0f}, 1.2f, 0.2f, 0.18f, 8);
        cylinder(mesh, band, {x, 2.2f, -0.55f}, {0.0f, 1.0f, 0.0f}, 0.18f, 0.205f, 0.2f, 8, false);
    }

    // The towing hook on its post, and the H-bitt at the stern.
    const int steel = mesh.part(kDarkSteel);
    const float hookZ = -1.5f;
    cylinder(mesh, steel, {0.0f, hull.deckY(hookZ), hookZ}, {0.0f, 1.0f, 0.0f}, 0.75f, 0.12f, 0.1f,
             8);
    box(mesh, steel, {-0.05f, 1.05f, hookZ - 0.55f}, {0.05f, 1.15f, hookZ});
    cylinder(mesh, mesh.part(paint("Hook", 0xE8B020)), {0.0f, 1.12f, hookZ - 0.55f},
             {0.0f, -1.0f, -0.3f}, 0.25f, 0.05f, 0.05f, 6);
    const float bittZ = -2.55f;
    for (float x : {-0.45f, 0.45f}) {
        cylinder(mesh, steel, {x, hull.deckY(bittZ), bittZ}, {0.0f, 1.0f, 0.0f}, 0.4f, 0.09f, 0.09f,
                 6);
    }
    box(mesh, steel, {-0.5f, hull.deckY(bittZ) + 0.26f, bittZ - 0.05f},
        {0.5f, hull.deckY(bittZ) + 0.34f, bittZ + 0.05f});

    mast(mesh, {0.0f, 2.52f, 0.9f}, 1.0f, 0.05f, 0.35f);
    radar(mesh, {0.0f, 2.52f, 0.2f}, 0.9f);
    navigationLights(mesh, 2.05f, 1.2f, 0.85f, {0.0f, 3.52f, 0.9f});
    return mesh;
}

}  // namespace ships
