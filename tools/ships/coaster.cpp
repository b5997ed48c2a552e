// Ship4, the cargo coaster: a long, deep hull with a raised forecastle, a long foredeck of hatch
// covers with a deck crane between them, and the house and funnel right aft.
#include <glm/geometric.hpp>

#include "fittings.h"
#include "palette.h"
#include "ships.h"

namespace ships {

Mesh buildCoaster() {
    const Lines l{.sternZ = -6.0f,
                  .bowZ = 7.6f,
                  .keelY = -0.9f,
                  .deckY = 0.78f,
                  .halfBeam = 1.92f,
                  .chineHalf = 1.8f,
                  .chineY = -0.6f,
                  .sheerBow = 0.7f,
                  .sheerStern = 0.12f,
                  .forefoot = 0.24f,
                  .stemCurve = 2.0f,
                  .bowStart = 0.58f,
                  .deckEntrance = 2.3f,
                  .chineEntrance = 1.6f,
                  .transomBeam = 0.8f,
                  .transomRise = 0.25f,
                  .bulwark = 0.32f,
                  .hardChine = false};
    const Hull hull(l);

    Mesh mesh;
    const Material green = paint("Hull", 0x4F7F3F);
    hull.build(mesh,
               hullPaint(l, green, paint("Deck", 0xB0B0B0, 0.85f), paint("Bulwark", 0x8FA886)));

    // The hatch covers on their coamings: three panels each, in the template's cargo colours.
    const int coaming = mesh.part(paint("Coaming", 0x6E7A66));
    const uint32_t covers[] = {0xC8501E, 0x2E6FA8, 0xD8B02A};
    const float hatchZ[][2] = {{-2.4f, 0.3f}, {1.1f, 3.8f}};
    for (const auto& z : hatchZ) {
        const float y = hull.deckY(z[0]);
        box(mesh, coaming, {-1.45f, y - 0.05f, z[0]}, {1.45f, y + 0.3f, z[1]});
        const float step = (z[1] - z[0]) / 3.0f;
        for (int i = 0; i < 3; ++i) {
            const int cover = mesh.part(paint("Hatch" + std::to_string(i), covers[i]));
            const BlockShape lid{.y0 = y + 0.3f,
                                 .y1 = y + 0.42f,
                                 .halfWidth = 1.4f,
                                 .zBack = z[0] + step * static_cast<float>(i) + 0.03f,
                                 .zFront = lid.zBack + step - 0.06f,
                                 .topHalfWidth = 1.25f};
            Block(mesh, cover, lid);
        }
    }

    // The deck crane between the hatches: a post, a cab and a jib reaching forward over them.
    const int yellow = mesh.part(paint("Crane", 0xE0B428));
    const float craneZ = 0.7f;
    const float deck = hull.deckY(craneZ);
    cylinder(mesh, yellow, {0.0f, deck, craneZ}, {0.0f, 1.0f, 0.0f}, 1.1f, 0.28f, 0.24f, 8);
    box(mesh, yellow, {-0.35f, deck + 1.1f, craneZ - 0.4f}, {0.35f, deck + 1.6f, craneZ + 0.35f});
    box(mesh, mesh.part(kGlass), {-0.36f, deck + 1.3f, craneZ + 0.05f},
        {0.36f, deck + 1.52f, craneZ + 0.36f});
    const vec3 heel{0.0f, deck + 1.35f, craneZ + 0.3f};
    const vec3 jib = glm::normalize(vec3{0.0f, 0.55f, 1.0f});
    cylinder(mesh, yellow, heel, jib, 4.0f, 0.12f, 0.07f, 6);
    const vec3 tip = heel + jib * 4.0f;
    cylinder(mesh, mesh.part(kDarkSteel), tip, {0.0f, -1.0f, 0.0f}, tip.y - deck - 1.6f, 0.015f,
             0.015f, 4, false);
    box(mesh, mesh.part(kDarkSteel), {-0.1f, deck + 1.45f, tip.z - 0.1f},
        {0.1f, deck + 1.6f, tip.z + 0.1f});

    // The house aft: two decks of cabins, the wheelhouse with bridge wings on top.
    const int white = mesh.part(paint("House", 0xF2F6FA));
    const int glass = mesh.part(kGlass);
    const BlockShape lower{.y0 = hull.deckY(-4.0f) - 0.05f,
                           .y1 = 2.2f,
                           .halfWidth = 1.7f,
                           .zBack = -5.5f,
                           .zFront = -3.1f};
    const Block house(mesh, white, lower);
    windowRow(house, glass, Face::Front, 5, 0.45f, 0.75f, 0.45f);
    windowRow(house, glass, Face::Port, 3, 0.45f, 0.75f, 0.5f);
    windowRow(house, glass, Face::Starboard, 3, 0.45f, 0.75f, 0.5f);

    const BlockShape top{.y0 = 2.2f,
                         .y1 = 3.0f,
                         .halfWidth = 1.2f,
                         .zBack = -4.9f,
                         .zFront = -3.2f,
                         .topZFront = -0.12f};
    const Block wheelhouse(mesh, white, top);
    windowRow(wheelhouse, glass, Face::Front, 5, 0.3f, 0.85f, 0.1f);
    windowRow(wheelhouse, glass, Face::Port, 2, 0.3f, 0.85f, 0.2f);
    windowRow(wheelhouse, glass, Face::Starboard, 2, 0.3f, 0.85f, 0.2f);
    box(mesh, white, {-1.85f, 2.6f, -3.8f}, {1.85f, 2.7f, -3.2f});
    box(mesh, mesh.part(paint("Roof", 0xD0D4D8)), {-1.28f, 3.0f, -4.95f}, {1.28f, 3.08f, -3.25f});

    // The funnel behind the wheelhouse, black topped.
    const int funnel = mesh.part(paint("Funnel", 0x303030, 0.6f));
    const BlockShape stack{.y0 = 2.2f,
                           .y1 = 3.4f,
                           .halfWidth = 0.38f,
                           .zBack = -5.45f,
                           .zFront = -4.95f,
                           .topHalfWidth = 0.3f,
                           .topZBack = -0.15f,
                           .topZFront = -0.2f};
    Block(mesh, funnel, stack);

    // The foremast on the forecastle, the main mast with the radar on the wheelhouse.
    const float foreZ = 6.2f;
    mast(mesh, {0.0f, hull.deckY(foreZ), foreZ}, 1.8f, 0.07f, 0.0f);
    sphere(mesh, mesh.part(kMastheadLight), {0.0f, hull.deckY(foreZ) + 1.88f, foreZ}, 0.09f, 6, 4);
    mast(mesh, {0.0f, 3.08f, -4.3f}, 1.2f, 0.06f, 0.5f);
    radar(mesh, {0.0f, 3.08f, -3.7f}, 1.0f);
    navigationLights(mesh, 2.75f, -3.5f, 1.85f, {0.0f, 4.28f, -4.3f});
    return mesh;
}

}  // namespace ships
