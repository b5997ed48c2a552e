#include "platform/render/gl/water_rings.h"

#include <algorithm>
#include <cmath>

namespace sw::gl {

namespace {

constexpr float kTurn = 6.28318531f;
constexpr float kSmallestCell = 0.05f;  // metres; a guard against degenerate fields

}  // namespace

uint32_t WaterRings::sectorCount(int bandCount) const {
    if (bandCount <= 0)
        return 0;
    const auto perSector = static_cast<uint32_t>(segments / sectors);
    // The centre's fan has one triangle a segment, every band beyond it two.
    return perSector * 3 + static_cast<uint32_t>(bandCount - 1) * perSector * 6;
}

uint32_t WaterRings::sectorStart(int sector) const {
    return static_cast<uint32_t>(sector) * sectorCount(bands());
}

int WaterRings::bandsReaching(float distance) const {
    for (int k = 1; k < static_cast<int>(radii.size()); ++k)
        if (radii[static_cast<size_t>(k)] >= distance)
            return k;
    return bands();
}

WaterRings buildWaterRings(float finestCell, float calmRadius, float reach, int segments,
                           int sectors) {
    WaterRings w;
    w.segments = segments;
    w.sectors = sectors;
    const float cell = std::max(finestCell, kSmallestCell);
    const float squareGrowth = kTurn / static_cast<float>(segments);

    w.radii.push_back(0.0f);
    for (float r = cell; r < reach;) {
        w.radii.push_back(r);
        r += r < calmRadius ? std::max(cell, r * squareGrowth) : r;
    }
    w.radii.push_back(reach);

    // Every sector has its own centre and points, so that a sector's draw touches only its own
    // few vertices; a sector's last column repeats the next one's first.
    const int perSector = segments / sectors;
    const int rings = static_cast<int>(w.radii.size()) - 1;
    const int block = 1 + rings * (perSector + 1);
    for (int sector = 0; sector < sectors; ++sector) {
        w.positions.insert(w.positions.end(), {0.0f, 0.0f, 0.0f});
        for (int ring = 1; ring <= rings; ++ring)
            for (int c = 0; c <= perSector; ++c) {
                const float a = kTurn * static_cast<float>(sector * perSector + c) /
                                static_cast<float>(segments);
                const float r = w.radii[static_cast<size_t>(ring)];
                w.positions.insert(w.positions.end(), {r * std::cos(a), 0.0f, r * std::sin(a)});
            }
    }
    // Wound so that the side facing up is the front.
    for (int sector = 0; sector < sectors; ++sector) {
        const auto centre = static_cast<uint32_t>(sector * block);
        auto at = [&](int ring, int c) {
            return centre + static_cast<uint32_t>(1 + (ring - 1) * (perSector + 1) + c);
        };
        for (int c = 0; c < perSector; ++c)
            w.indices.insert(w.indices.end(), {centre, at(1, c + 1), at(1, c)});
        for (int ring = 1; ring < rings; ++ring)
            for (int c = 0; c < perSector; ++c) {
                w.indices.insert(w.indices.end(), {at(ring, c), at(ring, c + 1), at(ring + 1, c)});
                w.indices.insert(w.indices.end(),
                                 {at(ring, c + 1), at(ring + 1, c + 1), at(ring + 1, c)});
            }
    }
    return w;
}

bool waterSectorVisible(const WaterRings& rings, int sector, const glm::mat4& viewProjection,
                        Vec3 camera, float inner, float outer, float margin) {
    // The part of the sector lies inside the four corners on its sides, the inner ones on its
    // inner arc and the outer ones where the tangent at the outer arc's middle cuts the sides.
    const float width = kTurn / static_cast<float>(rings.sectors);
    const float a0 = width * static_cast<float>(sector), a1 = a0 + width;
    const float far = outer / std::cos(width * 0.5f);
    auto corner = [&](float r, float a) {
        return Vec3(camera.x + r * std::cos(a), 0.0f, camera.z + r * std::sin(a));
    };
    const Vec3 corners[4] = {corner(inner, a0), corner(inner, a1), corner(far, a0),
                             corner(far, a1)};
    // The frustum's sides from the rows of the matrix: w ± x, w ± y, w ± z.
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const glm::vec4& p : planes) {
        const float length = glm::length(Vec3(p));
        if (length <= 0.0f)
            continue;
        bool allOutside = true;
        for (const Vec3& c : corners)
            if ((glm::dot(Vec3(p), c) + p.w) / length >= -margin) {
                allOutside = false;
                break;
            }
        if (allOutside)
            return false;
    }
    return true;
}

}  // namespace sw::gl
