// Building an island along rays from its centre: each ray runs over the hills, down to the top of
// the beach, across the sand to the water's edge and on under water to the sea bed.
#include "island.h"

#include <algorithm>
#include <cmath>

#include "models.h"
#include "palette.h"

namespace scenery {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Ray {
    vec3 dir;     // unit, in the ground plane
    float edge;   // the water's edge, from the centre
    float beach;  // how wide the beach is on this ray
};

Ray rayAt(const IslandShape& s, float angle) {
    const float wave = 0.16f * std::sin(2.0f * angle + s.seed) +
                       0.1f * std::sin(3.0f * angle + 2.0f * s.seed) +
                       0.06f * std::sin(5.0f * angle + 3.0f * s.seed);
    const float sx = std::sqrt(s.stretch);
    const vec3 towards{std::cos(angle) * sx, 0.0f, std::sin(angle) / sx};
    const float length = std::sqrt(towards.x * towards.x + towards.z * towards.z);
    const float sunny = 0.5f + 0.5f * std::sin(angle + 1.3f * s.seed);
    return {towards / length, s.radius * length * (1.0f + wave),
            s.beachNarrow + (s.beachWide - s.beachNarrow) * sunny * sunny};
}

// The ground's height at a share q of the way from the centre (0) to the top of the beach (1).
float inland(const IslandShape& s, float angle, float q) {
    const float top = s.height * std::pow(std::max(0.0f, 1.0f - q * q), 1.3f);
    const float bumps = 0.12f * s.height *
                        wobble(std::cos(angle) * q * 80.0f, std::sin(angle) * q * 80.0f, s.seed) *
                        q * (1.0f - q) * 4.0f;
    return 1.2f + top + bumps;
}

vec3 inlandPoint(const IslandShape& s, float angle, float q) {
    const Ray r = rayAt(s, angle);
    const vec3 flat = r.dir * ((r.edge - r.beach) * q);
    return vec3{flat.x, inland(s, angle, q), flat.z};
}

}  // namespace

float island(Mesh& mesh, const IslandShape& s) {
    const int segments = std::clamp(static_cast<int>(s.radius * 0.45f), 16, 32);
    const float inner[] = {0.0f, 0.3f, 0.55f, 0.75f, 0.9f, 1.0f};
    Grid grid;
    for (float q : inner) {
        std::vector<vec3> row;
        for (int i = 0; i <= segments; ++i) {
            const float a =
                2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
            row.push_back(inlandPoint(s, a, q));
        }
        grid.push_back(row);
    }
    // The beach, the water's edge and the sea bed beyond it.
    const float outer[][2] = {{-0.5f, 0.6f}, {0.0f, 0.0f}, {2.0f, -1.0f}, {5.0f, -3.0f}};
    for (const auto& o : outer) {
        std::vector<vec3> row;
        for (int i = 0; i <= segments; ++i) {
            const float a =
                2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
            const Ray r = rayAt(s, a);
            // −0.5 is the middle of the beach; other values are metres beyond the edge.
            const float along = o[0] < 0.0f ? r.edge - r.beach * 0.5f : r.edge + o[0];
            const vec3 flat = r.dir * along;
            row.push_back(vec3{flat.x, o[1], flat.z});
        }
        grid.push_back(row);
    }
    GroundPaint paint;
    paint.patchSeed = s.seed;
    ground(mesh, grid, paint);

    Random random(static_cast<uint32_t>(s.seed * 1000.0f) + 17u);
    int placed = 0;
    for (int tries = 0; tries < 600 && placed < s.pines + s.broadleaves; ++tries) {
        const float a = random.uniform(0.0f, 2.0f * kPi);
        const float q = random.uniform(0.12f, 0.85f);
        const vec3 p = inlandPoint(s, a, q);
        const float slope = std::abs(inland(s, a, q + 0.04f) - p.y) /
                            std::max(0.5f, 0.04f * (rayAt(s, a).edge - rayAt(s, a).beach));
        if (slope > 0.5f || wobble(p.x * 3.0f, p.z * 3.0f, s.seed + 3.0f) < -0.3f) {
            continue;
        }
        const float height = random.uniform(6.0f, 12.0f);
        if (placed < s.pines) {
            pine(mesh, p, height);
        } else {
            broadleaf(mesh, p, height * 0.8f, random);
        }
        ++placed;
    }
    const int light = mesh.part(kRock);
    const int dark = mesh.part(kDarkRock);
    for (int i = 0; i < s.rocks; ++i) {
        // Stones gather where the beach is narrow.
        float a = random.uniform(0.0f, 2.0f * kPi);
        for (int k = 0; k < 3 && rayAt(s, a).beach > 0.5f * (s.beachNarrow + s.beachWide); ++k) {
            a = random.uniform(0.0f, 2.0f * kPi);
        }
        const Ray r = rayAt(s, a);
        const vec3 flat = r.dir * (r.edge + random.uniform(-2.0f, 1.5f));
        const float size = random.uniform(1.2f, 3.5f) * std::min(1.0f, s.radius / 30.0f + 0.4f);
        rock(mesh, i % 2 == 0 ? light : dark, vec3{flat.x, 0.2f * size, flat.z},
             vec3{size, size * random.uniform(0.6f, 1.0f), size * random.uniform(0.8f, 1.2f)},
             random, 5, 2);
    }
    return inland(s, 0.0f, 0.0f);
}

Mesh buildIsland(int variant) {
    IslandShape s;
    switch (variant) {
        case 1:  // a rocky islet with a few pines
            s = {22.0f, 6.0f, 1.1f, 1.5f, 3.0f, 1.0f, 4, 0, 8};
            break;
        case 2:  // a long wooded island, a beach on its sunny side
            s = {55.0f, 18.0f, 1.5f, 2.0f, 12.0f, 2.0f, 9, 5, 5};
            break;
        case 3:  // a big hilly island
            s = {95.0f, 30.0f, 1.25f, 2.0f, 10.0f, 3.0f, 14, 6, 7};
            break;
        default:  // a low sandy island with broadleaf trees
            s = {60.0f, 8.0f, 1.3f, 8.0f, 18.0f, 4.0f, 3, 10, 3};
            break;
    }
    Mesh mesh;
    island(mesh, s);
    return mesh;
}

}  // namespace scenery
