// Coarser copies of a mesh: which copy a size on screen picks, and what merging on a grid keeps
// (the outline within a cell, the colours unmixed, a closed mesh closed) and drops (triangles
// left without area).
#include "platform/render/gl/mesh_detail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace sw::gl {
namespace {

// A closed sphere of radius 1 from `rings` × `segments` quads, each quad its own two triangles
// with its own corners (flat shaded, as the modellers make them), the upper half `top`'s colour
// and the lower half `bottom`'s.
AssetMeshData sphere(int rings, int segments, Vec4 top = {1, 0, 0, 1}, Vec4 bottom = {1, 1, 1, 1}) {
    auto point = [&](int ring, int segment) {
        if (ring == 0 || ring == rings)
            return Vec3(0.0f, ring == 0 ? 1.0f : -1.0f, 0.0f);  // exactly, for a closed mesh
        float polar = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        float around =
            6.2831853f * static_cast<float>(segment % segments) / static_cast<float>(segments);
        return Vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                    std::sin(polar) * std::sin(around));
    };
    AssetMeshData m;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 corners[4] = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            Vec3 normal = glm::normalize(corners[0] + corners[1] + corners[2] + corners[3]);
            Vec4 color = 2 * r < rings ? top : bottom;
            auto base = static_cast<uint32_t>(m.vertices.size());
            for (Vec3 c : corners)
                m.vertices.push_back({c, normal, color, Vec3(0.0f)});
            for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
                m.indices.push_back(base + i);
        }
    return m;
}

size_t triangles(const AssetMeshData& m) {
    return m.indices.size() / 3;
}

// Every edge, by the places of its ends, met by as many triangles one way round as the other.
bool closed(const AssetMeshData& m) {
    auto key = [&](uint32_t i) {
        Vec3 p = m.vertices[i].position;
        return std::make_tuple(p.x, p.y, p.z);
    };
    std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            auto a = key(m.indices[t + k]);
            auto b = key(m.indices[t + (k + 1) % 3]);
            if (a == b)
                continue;
            edges[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
        }
    for (const auto& [edge, balance] : edges)
        if (balance != 0)
            return false;
    return true;
}

TEST(MeshDetail, FewerPixelsPickCoarserCopies) {
    struct Case {
        float pixels;
        int level;
    };
    for (Case c : {Case{500.0f, 0}, Case{16.5f, 0}, Case{16.0f, 1}, Case{10.5f, 1}, Case{10.0f, 2},
                   Case{6.0f, 3}, Case{4.0f, 3}, Case{3.5f, 4}, Case{2.5f, 4}, Case{2.0f, 5},
                   Case{0.1f, 5}}) {
        EXPECT_EQ(detailLevel(c.pixels), c.level) << c.pixels << " pixels";
    }
}

TEST(MeshDetail, WhereACopyIsUsedItsCellsAreBelowAPixel) {
    // A mesh whose radius is exactly as many pixels as a copy allows: its cell in pixels.
    for (float pixels : {400.0f, 100.0f, 40.0f, 16.0f, 10.0f, 5.0f, 3.0f, 2.0f, 1.0f, 0.2f}) {
        int level = detailLevel(pixels);
        if (level > 0) {
            EXPECT_LT(detailCell(level, pixels), 1.0f) << pixels << " pixels";
        }
    }
}

TEST(MeshDetail, ACoarseGridKeepsTheShapeWithFarFewerTriangles) {
    AssetMeshData fine = sphere(24, 48);
    for (float cell : {0.2f, 0.4f, 0.7f}) {
        AssetMeshData coarse = coarserMesh(fine, cell);
        EXPECT_LT(triangles(coarse), triangles(fine) / 2) << "cell " << cell;
        EXPECT_GT(triangles(coarse), 4u) << "cell " << cell;
        EXPECT_TRUE(closed(coarse)) << "cell " << cell;
        // Each place is the mean of points on the sphere within one cell of each other.
        for (const AssetVertex& v : coarse.vertices) {
            EXPECT_LE(glm::length(v.position), 1.0001f);
            EXPECT_GE(glm::length(v.position), 1.0f - cell * std::sqrt(3.0f));
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshDetail, ACellFinerThanEveryEdgeDropsOnlyTrianglesWithoutArea) {
    AssetMeshData fine = sphere(6, 8);
    AssetMeshData same = coarserMesh(fine, 1e-4f);
    // At each pole one triangle of every quad has two corners on the pole.
    EXPECT_EQ(triangles(same), triangles(fine) - 2 * 8);
    EXPECT_LT(same.vertices.size(), fine.vertices.size());  // the quads' shared corners
    EXPECT_TRUE(closed(same));
}

TEST(MeshDetail, ColoursStayUnmixedAndNoTriangleIsLeftWithoutArea) {
    Vec4 red{1, 0, 0, 1};
    Vec4 white{1, 1, 1, 1};
    AssetMeshData coarse = coarserMesh(sphere(16, 32, red, white), 0.25f);
    std::set<std::tuple<float, float, float, float>> colours;
    for (const AssetVertex& v : coarse.vertices)
        colours.insert({v.color.r, v.color.g, v.color.b, v.color.a});
    EXPECT_EQ(colours.size(), 2u);
    for (size_t t = 0; t < coarse.indices.size(); t += 3) {
        Vec3 a = coarse.vertices[coarse.indices[t]].position;
        Vec3 b = coarse.vertices[coarse.indices[t + 1]].position;
        Vec3 c = coarse.vertices[coarse.indices[t + 2]].position;
        EXPECT_TRUE(a != b && b != c && a != c) << "triangle " << t / 3;
    }
}

TEST(MeshDetail, AnEmptyMeshStaysEmpty) {
    EXPECT_TRUE(coarserMesh(AssetMeshData{}, 1.0f).indices.empty());
}

}  // namespace
}  // namespace sw::gl
