// Ship3, the harbour ferry: a broad, full-ended white hull with a blue stripe, two passenger
// decks with rows of windows, the wheelhouse on top forward and a funnel aft.
#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

Mesh buildFerry() {
    const Lines l{.sternZ = -5.0f,
                  .bowZ = 6.4f,
                  .keelY = -0.8f,
                  .deckY = 0.66f,
                  .halfBeam = 1.92f,
                  .chineHalf = 1.72f,
                  .chineY = -0.5f,
                  .sheerBow = 0.35f,
                  .sheerStern = 0.05f,
                  .forefoot = 0.26f,
                  .stemCurve = 2.2f,
                  .bowStart = 0.55f,
                  .deckEntrance = 2.3f,
                  .chineEntrance = 1.7f,
                  .transomBeam = 0.86f,
                  .transomRise = 0.15f,
                  .bulwark = 0.22f,
                  .hardChine = false};
    const Hull hull(l);

    Mesh mesh;
    const Material white = paint("Hull", 0xF0F0F0);
    const Material blue = paint("Stripe", 0x2E5E8E);
    Paint p = hullPaint(l, white, paint("Deck", 0x2E5E8E, 0.85f), paint("Bulwark", 0xF2F6FA));
    p.bands.back().top = 0.25f;
    p.bands.push_back({0.45f, blue});
    p.bands.push_back({0.0f, white});
    hull.build(mesh, p);

    const int house = mesh.part(paint("House", 0xF2F6FA));
    const int glass = mesh.part(kGlass);
    const int trim = mesh.part(blue);

    // The main deck's saloon, nearly the hull's breadth, windows down both sides.
    const BlockShape main{.y0 = hull.deckY(-1.0f) - 0.05f,
                          .y1 = 1.75f,
                          .halfWidth = 1.7f,
                          .zBack = -4.2f,
                          .zFront = 3.2f,
                          .topZFront = -0.15f};
    const Block saloon(mesh, house, main);
    windowRow(saloon, glass, Face::Port, 9, 0.4f, 0.82f, 0.18f);
    windowRow(saloon, glass, Face::Starboard, 9, 0.4f, 0.82f, 0.18f);
    windowRow(saloon, glass, Face::Front, 4, 0.4f, 0.82f, 0.12f);
    windowRow(saloon, glass, Face::Back, 3, 0.35f, 0.85f, 0.3f);
    // The upper deck's edge, in the ferry's blue.
    box(mesh, trim, {-1.76f, 1.75f, -4.25f}, {1.76f, 1.83f, 3.1f});

    // The upper passenger deck, set in and shorter.
    const BlockShape second{.y0 = 1.83f,
                            .y1 = 2.75f,
                            .halfWidth = 1.5f,
                            .zBack = -3.4f,
                            .zFront = 1.6f,
                            .topZFront = -0.2f};
    const Block upper(mesh, house, second);
    windowRow(upper, glass, Face::Port, 6, 0.3f, 0.8f, 0.2f);
    windowRow(upper, glass, Face::Starboard, 6, 0.3f, 0.8f, 0.2f);
    windowRow(upper, glass, Face::Back, 3, 0.3f, 0.8f, 0.3f);

    // The wheelhouse forward on top, glass across its front.
    const BlockShape bridgeShape{.y0 = 2.75f,
                                 .y1 = 3.45f,
                                 .halfWidth = 1.1f,
                                 .zBack = 0.0f,
                                 .zFront = 1.35f,
                                 .topHalfWidth = 1.02f,
                                 .topZFront = -0.15f};
    const Block bridge(mesh, house, bridgeShape);
    windowRow(bridge, glass, Face::Front, 4, 0.25f, 0.88f, 0.08f);
    windowRow(bridge, glass, Face::Port, 2, 0.25f, 0.88f, 0.12f);
    windowRow(bridge, glass, Face::Starboard, 2, 0.25f, 0.88f, 0.12f);
    box(mesh, trim, {-1.15f, 3.45f, -0.05f}, {1.15f, 3.52f, 1.4f});

    // The funnel aft, with the company's blue band.
    cylinder(mesh, house, {0.0f, 2.75f, -2.5f}, {0.0f, 1.0f, -0.15f}, 0.9f, 0.36f, 0.3f, 10);
    cylinder(mesh, trim, {0.0f, 3.3f, -2.58f}, {0.0f, 1.0f, -0.15f}, 0.2f, 0.33f, 0.32f, 10, false);
    cylinder(mesh, mesh.part(kDarkSteel), {0.0f, 3.65f, -2.63f}, {0.0f, 1.0f, -0.15f}, 0.06f, 0.31f,
             0.3f, 10);

    mast(mesh, {0.0f, 3.52f, 0.5f}, 0.9f, 0.06f, 0.4f);
    radar(mesh, {0.0f, 3.52f, 1.0f}, 0.9f);
    navigationLights(mesh, 3.1f, 1.1f, 1.1f, {0.0f, 4.42f, 0.5f});
    return mesh;
}

}  // namespace ships
