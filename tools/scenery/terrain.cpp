// Building the land: ground grids, skirts, rocks and trees.
#include "terrain.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "palette.h"
#include "ships/shapes.h"

namespace scenery {

namespace {

// Turns grids of points into painted triangles and adds walls, stones and trees to the caller's
// mesh. The ground takes two passes, normals for the grid's points and then the cells, because a
// triangle needs the normals of its three corners. Patches come from a pure function of position
// and seed, but stones and leafy crowns draw from the caller's generator, so the order of those
// calls shapes the result.
constexpr float kPi = 3.14159265358979f;

// Makes the winding of the grid irrelevant by flipping normals that point down; a vector too short
// to normalise becomes straight up.
vec3 upward(vec3 n) {
    const float length = glm::length(n);
    if (length < 1e-6f) {
        return vec3{0.0f, 1.0f, 0.0f};
    }
    n /= length;
    return n.y < 0.0f ? -n : n;
}

// The grid's normal at a point, from its neighbours across and along the grid.
vec3 gridNormal(const Grid& g, size_t r, size_t c) {
    // At the border the point stands in for its missing neighbour. Other rows are indexed with
    // this row's column, so rows must be equally long.
    const size_t r0 = r > 0 ? r - 1 : r, r1 = r + 1 < g.size() ? r + 1 : r;
    const size_t c0 = c > 0 ? c - 1 : c, c1 = c + 1 < g[r].size() ? c + 1 : c;
    vec3 n = glm::cross(g[r][c1] - g[r][c0], g[r1][c] - g[r0][c]);
    if (glm::length(n) < 1e-6f && r1 != r) {
        // A row collapsed to one point (the top of a round island): look a row further out.
        n = glm::cross(g[r1][c1] - g[r1][c0], g[r1][c] - g[r][c]);
    }
    return upward(n);
}

}  // namespace

// The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the result within −1 … 1; the seed only
// shifts the phases.
float wobble(float x, float z, float seed) {
    return 0.5f * std::sin(0.031f * x + 1.7f * seed) * std::cos(0.027f * z - 0.9f * seed) +
           0.3f * std::sin(0.071f * z + 0.053f * x + 2.3f * seed) +
           0.2f * std::cos(0.13f * x - 0.11f * z + 4.1f * seed);
}

void ground(Mesh& mesh, const Grid& grid, const GroundPaint& paint) {
    const int seabed = mesh.part(kSeabed);
    const int sand = mesh.part(kSand);
    const int grass = mesh.part(kGrass);
    const int scrub = mesh.part(kScrub);
    const int bare = mesh.part(kRock);
    std::vector<std::vector<vec3>> normals(grid.size());
    for (size_t r = 0; r < grid.size(); ++r) {
        for (size_t c = 0; c < grid[r].size(); ++c) {
            normals[r].push_back(gridNormal(grid, r, c));
        }
    }
    auto tri = [&](size_t ra, size_t ca, size_t rb, size_t cb, size_t rc, size_t cc) {
        vec3 a = grid[ra][ca], b = grid[rb][cb], c = grid[rc][cc];
        vec3 na = normals[ra][ca], nb = normals[rb][cb], nc = normals[rc][cc];
        const vec3 face = glm::cross(b - a, c - a);
        // Where a row is a single point, as at an island's centre, a and b coincide in each cell's
        // first triangle; it is dropped and the second fills the cell.
        if (glm::length(face) < 1e-5f) {
            return;
        }
        if (face.y < 0.0f) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        const vec3 mid = (a + b + c) / 3.0f;
        const float steep = upward(face).y;
        int part = grass;
        // Slope goes before height, so steep ground at beach level is rock. With the defaults,
        // that means steeper than about 44°; a gentle triangle with corners at 0, 0.6 and 0.6
        // averages 0.4 and is sand.
        if (mid.y < 0.0f) {
            part = steep < paint.rockSlope ? bare : seabed;
        } else if (steep < paint.rockSlope) {
            part = bare;
        } else if (mid.y < paint.sandTop) {
            part = sand;
        } else if (wobble(mid.x * 2.3f, mid.z * 2.3f, paint.patchSeed + 7.0f) > 0.25f) {
            part = scrub;
        }
        mesh.triangle(part, a, b, c, na, nb, nc);
    };
    // Adding 1 to r, not subtracting it from the unsigned size, keeps an empty grid from wrapping
    // round.
    for (size_t r = 0; r + 1 < grid.size(); ++r) {
        for (size_t c = 0; c + 1 < grid[r].size() && c + 1 < grid[r + 1].size(); ++c) {
            tri(r, c, r, c + 1, r + 1, c + 1);
            tri(r, c, r + 1, c + 1, r + 1, c);
        }
    }
}

void skirt(Mesh& mesh, int part, const std::vector<vec3>& edge, float bottom, vec3 inside) {
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        const vec3 a = edge[i], b = edge[i + 1];
        // Only x and z of `inside` count; its height is replaced by the wall's middle at a.
        ships::outwardQuad(mesh, part, vec3{a.x, bottom, a.z}, vec3{b.x, bottom, b.z}, b, a,
                           vec3{inside.x, (a.y + bottom) * 0.5f, inside.z});
    }
}

// Takes 1 + segments × rings numbers from `random`, 11 for a 5 by 2 stone, so changing either
// count alters whatever is drawn afterwards.
void rock(Mesh& mesh, int part, vec3 centre, vec3 size, Random& random, int segments, int rings) {
    // Ring 0 is the top; the last ring sits below the centre, so the stone looks bedded in.
    const float top = random.uniform(0.8f, 1.0f);
    std::vector<std::vector<vec3>> p(static_cast<size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        // The last ring lies at about 112° from the top, where the cosine is −0.37. In ring 0 the
        // sine is 0 and the jitter shared, so its points meet in one tip.
        const float polar = kPi * 0.62f * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * kPi * (static_cast<float>(s) + 0.3f * static_cast<float>(r)) /
                            static_cast<float>(segments);
            const float jitter = r == 0 ? top : random.uniform(0.72f, 1.12f);
            p[r].push_back(centre + vec3{std::sin(polar) * std::cos(a) * size.x * jitter,
                                         std::cos(polar) * size.y * jitter,
                                         std::sin(polar) * std::sin(a) * size.z * jitter});
        }
    }
    auto face = [&](vec3 a, vec3 b, vec3 c) {
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) < 0.0f) {
            std::swap(b, c);
        }
        mesh.triangle(part, a, b, c);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int t = (s + 1) % segments;
            face(p[r][s], p[r][t], p[r + 1][t]);
            face(p[r][s], p[r + 1][t], p[r + 1][s]);
        }
    }
    // Closed underneath, so that a crown seen from below or a stone lifted by a bump stays whole.
    vec3 bottom{0.0f};
    for (const vec3& v : p[rings]) {
        bottom += v / static_cast<float>(segments);
    }
    for (int s = 0; s < segments; ++s) {
        face(p[rings][s], p[rings][(s + 1) % segments], bottom);
    }
}

namespace {

// A trunk rooted a little below `base`, so that it never floats on a slope.
void trunk(Mesh& mesh, vec3 base, float length, float radius) {
    const vec3 up{0.0f, 1.0f, 0.0f};
    ships::cylinder(mesh, mesh.part(kBark), base - up * 0.3f, up, length, radius, radius * 0.7f, 3,
                    false);
}

}  // namespace

void pine(Mesh& mesh, vec3 base, float height) {
    const vec3 up{0.0f, 1.0f, 0.0f};
    trunk(mesh, base, height * 0.3f, height * 0.035f);
    // For a height of 10 the cone runs from 2 to 10 and the trunk ends at 2.7, inside it; under a
    // height of 3 they would no longer meet.
    ships::cylinder(mesh, mesh.part(kPine), base + up * (height * 0.2f), up, height * 0.8f,
                    height * 0.24f, 0.0f, 5, true);
}

void broadleaf(Mesh& mesh, vec3 base, float height, Random& random) {
    const int leaves = mesh.part(kLeaves);
    const vec3 up{0.0f, 1.0f, 0.0f};
    trunk(mesh, base, height * 0.5f, height * 0.05f);
    const float r = height * 0.32f;
    rock(mesh, leaves, base + up * (height * 0.66f), vec3{r, r * 0.85f, r}, random, 5, 2);
}

}  // namespace scenery
