// The coast strips: natural shore (beach, low cliffs, hills with trees) and the harbour's quay
// with its apron, rails, bollards, fenders and container stacks. Every strip has the same
// profile at its two ends, so strips of either kind join in a row without a seam.
#include <algorithm>
#include <cmath>

#include "models.h"
#include "palette.h"
#include "ships/shapes.h"
#include "terrain.h"

namespace scenery {

namespace {

constexpr float kPi = 3.14159265358979f;
// Columns of the ground along a natural strip: seen from the course, 100 m and more away, a
// coarse grid reads as well as a fine one and costs a software rasteriser less.
constexpr int kColumns = 8;

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 at the strip's two ends, 1 in its middle: whatever differs along a strip fades out toward
// its ends, where it must meet its neighbour.
float taper(float x) {
    const float s = std::sin(kPi * (x + kStripHalfLength) / (2.0f * kStripHalfLength));
    return s * s;
}

// The hills behind the shore: common to both kinds of strip, so that they meet.
float hills(float x, float rise, float seed) {
    const float t = taper(x);
    const float top = 24.0f + 9.0f * t * wobble(x * 1.7f, 40.0f, seed);
    return top * smooth(0.0f, 100.0f, rise) +
           2.5f * t * wobble(x * 2.5f, rise * 2.5f, seed + 1.0f) * smooth(0.0f, 20.0f, rise);
}

struct Shore {
    float offset;  // where the water's edge is, inland of z = 0
    float beach;   // how wide the beach is
    float cliff;   // how high the bank above the beach rises within a few metres
};

Shore shoreAt(int variant, float x) {
    const float seed = 3.1f * static_cast<float>(variant);
    const float t = taper(x);
    const float w = wobble(x * 3.3f, 0.0f, seed + 2.0f);
    if (variant == 1) {
        return {2.5f * w * t, 8.0f + t * (5.0f + 3.0f * w), 0.0f};
    }
    return {3.0f * w * t, 8.0f - t * (5.0f - w), t * (4.5f + 2.0f * w)};
}

float coastHeight(int variant, float x, float d) {
    const Shore s = shoreAt(variant, x);
    if (d < 0.0f) {
        return std::max(-3.0f, 0.45f * d);
    }
    if (d < s.beach) {
        return 1.2f * d / s.beach;
    }
    const float rise = d - s.beach;
    return 1.2f + s.cliff * smooth(0.0f, 6.0f, rise) +
           hills(x, rise, 3.1f * static_cast<float>(variant));
}

// The strip's outline closed down to the sea bed at its back and its two ends.
void closeStrip(Mesh& mesh, const Grid& grid) {
    const int part = mesh.part(kDarkRock);
    const vec3 inside{0.0f, 0.0f, kStripDepth * 0.5f};
    std::vector<vec3> left, right;
    for (const auto& row : grid) {
        left.push_back(row.front());
        right.push_back(row.back());
    }
    skirt(mesh, part, left, -3.0f, inside);
    skirt(mesh, part, right, -3.0f, inside);
    skirt(mesh, part, grid.back(), -3.0f, inside);
}

void plantTrees(Mesh& mesh, Random& random, int variant, int pines, int broadleaves) {
    const float seed = 3.1f * static_cast<float>(variant);
    int placed = 0;
    for (int tries = 0; tries < 400 && placed < pines + broadleaves; ++tries) {
        const float x = random.uniform(-kStripHalfLength + 3.0f, kStripHalfLength - 3.0f);
        const float z = random.uniform(15.0f, kStripDepth - 8.0f);
        const Shore s = shoreAt(variant, x);
        const float d = z - s.offset;
        if (d < s.beach + 6.0f) {
            continue;
        }
        const float y = coastHeight(variant, x, d);
        const float slope = std::hypot(coastHeight(variant, x + 1.0f, d) - y,
                                       coastHeight(variant, x, d + 1.0f) - y);
        if (slope > 0.45f || wobble(x * 4.0f, z * 4.0f, seed + 5.0f) < -0.25f) {
            continue;
        }
        const float height = random.uniform(7.0f, 13.0f);
        if (placed < pines) {
            pine(mesh, vec3{x, y, z}, height);
        } else {
            broadleaf(mesh, vec3{x, y, z}, height * 0.8f, random);
        }
        ++placed;
    }
}

void shoreRocks(Mesh& mesh, Random& random, int variant, int count) {
    const int light = mesh.part(kRock);
    const int dark = mesh.part(kDarkRock);
    for (int i = 0; i < count; ++i) {
        const float x = random.uniform(-kStripHalfLength + 4.0f, kStripHalfLength - 4.0f);
        const Shore s = shoreAt(variant, x);
        const vec3 size{random.uniform(1.2f, 3.2f), random.uniform(0.8f, 2.2f),
                        random.uniform(1.2f, 3.2f)};
        // No further out than the strip's collider reaches, 3.5 m into the water.
        const float d = std::max(random.uniform(-2.0f, variant == 1 ? 1.0f : s.beach + 1.0f),
                                 1.15f * std::max(size.x, size.z) - 3.2f - s.offset);
        const vec3 centre{x, coastHeight(variant, x, d) + 0.3f * size.y, s.offset + d};
        rock(mesh, i % 2 == 0 ? light : dark, centre, size, random, 5, 2);
    }
}

}  // namespace

Mesh buildCoast(int variant) {
    Mesh mesh;
    Grid grid;
    // Rows from the sea bed inland, each a distance from the water's edge, the last at the back.
    const float rows[] = {-8.0f, -3.0f, -1.0f, 0.0f, 0.5f, 1.0f};  // 0.5, 1: shares of the beach
    const float behind[] = {3.0f, 9.0f, 18.0f, 30.0f, 48.0f, 72.0f};
    for (size_t r = 0; r < std::size(rows) + std::size(behind) + 1; ++r) {
        std::vector<vec3> row;
        for (int column = 0; column <= kColumns; ++column) {
            const float x = -kStripHalfLength + 2.0f * kStripHalfLength *
                                                    static_cast<float>(column) /
                                                    static_cast<float>(kColumns);
            const Shore s = shoreAt(variant, x);
            float d;
            if (r < 4) {
                d = rows[r];
            } else if (r < std::size(rows)) {
                d = rows[r] * s.beach;
            } else if (r < std::size(rows) + std::size(behind)) {
                d = s.beach + behind[r - std::size(rows)];
            } else {
                d = kStripDepth - s.offset;
            }
            row.push_back(vec3{x, coastHeight(variant, x, d), s.offset + d});
        }
        grid.push_back(row);
    }
    GroundPaint paint;
    paint.patchSeed = static_cast<float>(variant);
    ground(mesh, grid, paint);
    closeStrip(mesh, grid);
    Random random(static_cast<uint32_t>(variant) * 101u);
    if (variant == 1) {
        shoreRocks(mesh, random, variant, 3);
        plantTrees(mesh, random, variant, 6, 2);
    } else {
        shoreRocks(mesh, random, variant, 5);
        plantTrees(mesh, random, variant, 2, 6);
    }
    return mesh;
}

namespace {

const Material kContainerColours[] = {
    paint("ContainerRed", 0xA8362A), paint("ContainerBlue", 0x2C5A8C),
    paint("ContainerGreen", 0x3E7A4A), paint("ContainerOrange", 0xD07A28)};

// A container standing on `lo`'s height; its floor is never seen.
void container(Mesh& mesh, int part, vec3 lo) {
    ships::BlockShape s;
    s.x = lo.x + 6.1f;
    s.halfWidth = 6.1f;
    s.y0 = lo.y;
    s.y1 = lo.y + 2.6f;
    s.zBack = lo.z;
    s.zFront = lo.z + 2.5f;
    const ships::Block block(mesh, part, s);
}

float quayGround(float x, float z) {
    return kQuayTop + hills(x, (z - kApronDepth) * 1.6f, 9.0f) * 0.7f;
}

const Material kHouseWalls[] = {paint("HouseWhite", 0xE8E4DA), paint("HouseOchre", 0xD8B068),
                                paint("HouseRose", 0xC88A78), paint("HouseBlue", 0x8AA4B8)};

// Houses up the slope behind the apron, facing the water, so that the harbour has a town.
void townOnTheSlope(Mesh& mesh) {
    const int roof = mesh.part(paint("HouseRoof", 0x8A3A2A));
    const int glass = mesh.part(kLitWindow);
    Random random(7u);
    for (int i = 0; i < 8; ++i) {
        const float x = -42.0f + 12.0f * static_cast<float>(i) + random.uniform(-2.0f, 2.0f);
        const float z = kApronDepth + random.uniform(8.0f, 42.0f);
        const float w = random.uniform(2.5f, 4.0f), d = random.uniform(3.0f, 4.5f);
        const float h = random.uniform(4.5f, 8.0f);
        // Set into the slope: the uphill side stands on the ground, the downhill side lower.
        const float y = std::min(quayGround(x, z - d), quayGround(x, z + d)) - 0.5f;
        ships::BlockShape walls;
        walls.x = x;
        walls.halfWidth = w;
        walls.zBack = z - d;
        walls.zFront = z + d;
        walls.y0 = y;
        walls.y1 = std::max(quayGround(x, z + d), quayGround(x, z - d)) + h;
        const ships::Block house(mesh, mesh.part(kHouseWalls[i % 4]), walls);
        house.panel(glass, ships::Face::Back, 0.2f, 0.4f, 0.7f, 0.85f, 0.04f);
        house.panel(glass, ships::Face::Back, 0.6f, 0.8f, 0.7f, 0.85f, 0.04f);
        ships::BlockShape cap = walls;
        cap.halfWidth = w + 0.4f;
        cap.topHalfWidth = 0.1f;
        cap.zBack -= 0.4f;
        cap.zFront += 0.4f;
        cap.y0 = walls.y1;
        cap.y1 = walls.y1 + 0.5f * w + 1.0f;
        const ships::Block top(mesh, roof, cap);
    }
}

}  // namespace

Mesh buildQuay() {
    Mesh mesh;
    const int wall = mesh.part(kConcrete);
    const int wet = mesh.part(kWetStone);
    const int apron = mesh.part(kPaving);
    const int marking = mesh.part(kMarking);
    const int steel = mesh.part(kRail);
    const int tyre = mesh.part(kTyre);
    const float h = kStripHalfLength;
    const vec3 inside{0.0f, -1.0f, kApronDepth * 0.5f};

    // The quay wall, dark and wet up to the tide line, the coping above it; the apron's top.
    ships::outwardQuad(mesh, wet, {-h, -3.0f, 0.0f}, {h, -3.0f, 0.0f}, {h, 0.6f, 0.0f},
                       {-h, 0.6f, 0.0f}, inside);
    ships::outwardQuad(mesh, wall, {-h, 0.6f, 0.0f}, {h, 0.6f, 0.0f}, {h, kQuayTop, 0.0f},
                       {-h, kQuayTop, 0.0f}, inside);
    ships::outwardQuad(mesh, apron, {-h, kQuayTop, 0.0f}, {h, kQuayTop, 0.0f},
                       {h, kQuayTop, kApronDepth}, {-h, kQuayTop, kApronDepth},
                       vec3{0.0f, 0.0f, 30.0f});
    for (float x : {-h, h}) {
        ships::outwardQuad(mesh, wall, {x, -3.0f, 0.0f}, {x, -3.0f, kApronDepth},
                           {x, kQuayTop, kApronDepth}, {x, kQuayTop, 0.0f}, inside);
    }
    // The edge line, the crane's rails and the bollards and fenders along the edge.
    const float y = kQuayTop;
    ships::box(mesh, marking, {-h, y, 1.6f}, {h, y + 0.02f, 1.9f});
    for (float z : {3.0f, 19.0f}) {
        ships::box(mesh, steel, {-h, y, z - 0.15f}, {h, y + 0.18f, z + 0.15f});
    }
    for (float x = -h + 8.0f; x < h; x += 16.0f) {
        ships::cylinder(mesh, steel, {x, y, 0.9f}, {0.0f, 1.0f, 0.0f}, 0.7f, 0.3f, 0.4f, 4);
    }
    for (float x = -h + 8.0f; x < h; x += 8.0f) {
        ships::outwardQuad(mesh, tyre, {x - 0.3f, -1.0f, -0.4f}, {x + 0.3f, -1.0f, -0.4f},
                           {x + 0.3f, y - 0.2f, -0.4f}, {x - 0.3f, y - 0.2f, -0.4f}, inside);
    }
    // Container stacks between the rails and the sheds, up to three high.
    const int stacks[][2] = {{0, 3}, {1, 2}, {2, 1}, {3, 2}, {0, 1}, {2, 3}, {1, 1}};
    for (int s = 0; s < 7; ++s) {
        const float x0 = -h + 4.0f + 12.8f * static_cast<float>(s);
        for (int row = 0; row < 2; ++row) {
            const int height = row == 0 ? stacks[s][1] : std::max(1, 3 - stacks[s][1]);
            for (int level = 0; level < height; ++level) {
                const int colour = (stacks[s][0] + level + row) % 4;
                container(mesh, mesh.part(kContainerColours[colour]),
                          {x0, y + 2.6f * static_cast<float>(level),
                           24.0f + 2.8f * static_cast<float>(row)});
            }
        }
    }
    // The rising ground behind the apron, as the coast strips have it.
    Grid grid;
    for (float z : {kApronDepth, kApronDepth + 6.0f, kApronDepth + 16.0f, kApronDepth + 30.0f,
                    kApronDepth + 45.0f, kStripDepth}) {
        std::vector<vec3> row;
        for (float x = -h; x <= h + 0.01f; x += 16.0f) {
            row.push_back(vec3{x, quayGround(x, z), z});
        }
        grid.push_back(row);
    }
    GroundPaint paint;
    paint.sandTop = 0.0f;
    ground(mesh, grid, paint);
    closeStrip(mesh, grid);
    townOnTheSlope(mesh);
    return mesh;
}

}  // namespace scenery
