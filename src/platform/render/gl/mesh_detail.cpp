#include "platform/render/gl/mesh_detail.h"

#include <array>
#include <map>
#include <tuple>

namespace sw::gl {

namespace {

// Copy n (1 …) is used up to kLargest[n − 1] pixels of radius and splits the radius into
// kDivisions[n − 1] cells: at most 0.7 pixels per cell where it is used.
constexpr std::array<float, kCoarserMeshes> kLargest{16.0f, 10.0f, 6.0f, 3.5f, 2.0f};
constexpr std::array<float, kCoarserMeshes> kDivisions{24.0f, 15.0f, 9.0f, 5.0f, 3.0f};

using Cell = std::array<int, 3>;

Cell cellOf(Vec3 p, Vec3 origin, float cell) {
    Vec3 c = glm::floor((p - origin) / cell);
    return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.z)};
}

// The facing rounded to one of 26 directions (the faces, edges and corners of a cube).
Cell facingOf(Vec3 n) {
    Vec3 r = glm::round(n * 1.5f);
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z)};
}

// What keeps merged vertices apart within one cell.
struct Look {
    Cell facing;
    std::array<float, 7> shade;  // colour and glow
    // Spelled out: not every standard library the game is built with compares arrays by <=>.
    bool operator<(const Look& other) const {
        return std::tie(facing, shade) < std::tie(other.facing, other.shade);
    }
};

struct Place {
    Vec3 sum{0.0f};
    int count = 0;
};

struct Merged {
    Vec3 normalSum{0.0f};
    int place = 0;
    AssetVertex vertex;
};

}  // namespace

int detailLevel(float pixels) {
    int level = 0;
    while (level < kCoarserMeshes && pixels <= kLargest[static_cast<size_t>(level)])
        ++level;
    return level;
}

float detailCell(int level, float radius) {
    return radius / kDivisions[static_cast<size_t>(level - 1)];
}

AssetMeshData coarserMesh(const AssetMeshData& mesh, float cell) {
    if (mesh.vertices.empty() || !(cell > 0.0f))
        return mesh;
    Vec3 origin = mesh.vertices.front().position;
    for (const AssetVertex& v : mesh.vertices)
        origin = glm::min(origin, v.position);

    std::map<Cell, int> placeOf;
    std::vector<Place> places;
    std::map<std::pair<int, Look>, int> mergedOf;
    std::vector<Merged> merged;
    std::vector<int> remap(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const AssetVertex& v = mesh.vertices[i];
        auto [at, added] =
            placeOf.try_emplace(cellOf(v.position, origin, cell), static_cast<int>(places.size()));
        if (added)
            places.emplace_back();
        places[static_cast<size_t>(at->second)].sum += v.position;
        ++places[static_cast<size_t>(at->second)].count;
        Look look{
            facingOf(v.normal),
            {v.color.r, v.color.g, v.color.b, v.color.a, v.emission.r, v.emission.g, v.emission.b}};
        auto [m, fresh] = mergedOf.try_emplace({at->second, look}, static_cast<int>(merged.size()));
        if (fresh)
            merged.push_back({Vec3(0.0f), at->second, v});
        merged[static_cast<size_t>(m->second)].normalSum += v.normal;
        remap[i] = m->second;
    }

    AssetMeshData out;
    out.vertices.reserve(merged.size());
    for (Merged& m : merged) {
        const Place& p = places[static_cast<size_t>(m.place)];
        m.vertex.position = p.sum / static_cast<float>(p.count);
        float length = glm::length(m.normalSum);
        if (length > 1e-6f)
            m.vertex.normal = m.normalSum / length;
        out.vertices.push_back(m.vertex);
    }
    // A triangle survives when its corners lie in three different cells. Twins are kept: where
    // two sheets fold onto each other, dropping one would open a hole.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::array<uint32_t, 3> tri{};
        for (size_t k = 0; k < 3; ++k)
            tri[k] = static_cast<uint32_t>(remap[mesh.indices[t + k]]);
        auto placeAt = [&](size_t k) { return merged[tri[k]].place; };
        if (placeAt(0) == placeAt(1) || placeAt(1) == placeAt(2) || placeAt(0) == placeAt(2))
            continue;
        out.indices.insert(out.indices.end(), tri.begin(), tri.end());
    }
    return out;
}

}  // namespace sw::gl
