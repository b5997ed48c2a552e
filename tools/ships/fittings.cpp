// Fittings shared by the ships.
#include "fittings.h"

#include "palette.h"

namespace ships {

// The lamps' centres lie half a lamp's width beyond `halfWidth`, so their inner faces touch the
// wall: with 1.1 the port lamp spans x from -1.24 to -1.1.
void navigationLights(Mesh& mesh, float y, float z, float halfWidth, vec3 masthead) {
    constexpr float kSize = 0.14f;
    const vec3 half{0.5f * kSize, 0.5f * kSize, kSize};
    const vec3 port{-halfWidth - 0.5f * kSize, y, z};
    const vec3 starboard{halfWidth + 0.5f * kSize, y, z};
    box(mesh, mesh.part(kPortLight), port - half, port + half);
    box(mesh, mesh.part(kStarboardLight), starboard - half, starboard + half);
    sphere(mesh, mesh.part(kMastheadLight), masthead + vec3{0.0f, 0.08f, 0.0f}, 0.09f, 6, 4);
}

void mast(Mesh& mesh, vec3 base, float height, float radius, float yard) {
    const int steel = mesh.part(kSteel);
    cylinder(mesh, steel, base, {0.0f, 1.0f, 0.0f}, height, radius, radius * 0.7f, 6);
    // `yard` is the spar's half length, so 0.4 gives one 0.8 across, and zero leaves a bare pole.
    if (yard > 0.0f) {
        const vec3 at = base + vec3{0.0f, 0.8f * height, 0.0f};
        box(mesh, steel, at - vec3{yard, 0.03f, 0.03f}, at + vec3{yard, 0.03f, 0.03f});
    }
}

void radar(Mesh& mesh, vec3 base, float width) {
    const int steel = mesh.part(kSteel);
    cylinder(mesh, steel, base, {0.0f, 1.0f, 0.0f}, 0.12f, 0.1f, 0.08f, 6);
    // Centred at 0.17 with a half height of 0.05, the bar has its underside at 0.12, where the
    // pedestal ends.
    const vec3 bar = base + vec3{0.0f, 0.17f, 0.0f};
    const int white = mesh.part(paint("RadarBar", 0xF0F0F0));
    box(mesh, white, bar - vec3{0.5f * width, 0.05f, 0.06f},
        bar + vec3{0.5f * width, 0.05f, 0.06f});
}

void windowRow(const Block& block, int glass, Face face, int count, float v0, float v1, float gap) {
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        // Half the gap is left at either end of each slot. With four windows and a gap of 0.2 the
        // first runs from 0.025 to 0.225 and the second starts at 0.275.
        const float u0 = step * (static_cast<float>(i) + 0.5f * gap);
        const float u1 = step * (static_cast<float>(i + 1) - 0.5f * gap);
        block.panel(glass, face, u0, u1, v0, v1);
    }
}

void fenderTyres(Mesh& mesh, const Hull& hull, float z0, float z1, int count) {
    const int rubber = mesh.part(kRubber);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts a tyre on both ends: four from -3 to 3 hang at -3, -1, 1 and
        // 3.
        const float z = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(count - 1);
        const float y = hull.deckEdgeY(z) - 0.18f;
        const float x = hull.outerHalfBreadth(z);
        for (float side : {-1.0f, 1.0f}) {
            cylinder(mesh, rubber, {side * x, y, z}, {side, 0.0f, 0.0f}, 0.12f, 0.2f, 0.2f, 8);
        }
    }
}

// A keel at -0.8 puts the water at -0.16.
float waterlineY(const Lines& lines) {
    // The collider's box reaches from the keel to as far above the origin; 40 % of it is under.
    return lines.keelY + 0.4f * (-2.0f * lines.keelY);
}

Paint hullPaint(const Lines& lines, const Material& topsides, const Material& deck,
                const Material& bulwarkInside) {
    const float water = waterlineY(lines);
    Paint p;
    // Bands run upward, and the hull's painter ignores the last one's top, so the 0.0 sets no
    // height. A caller adding a stripe must first give the topsides a real top, then append.
    p.bands = {{water, kAntifouling}, {water + 0.07f, kBootTop}, {0.0f, topsides}};
    p.deck = deck;
    p.bulwarkInside = bulwarkInside;
    return p;
}

}  // namespace ships
