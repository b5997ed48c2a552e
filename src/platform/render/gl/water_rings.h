// Internal to the GL renderer: the sea's mesh, rings of cells around the camera cut into sectors.
// Near the camera the rings lie one finest cell apart (anything finer than the wave field is
// wasted work); further out they grow with the radius so that cells stay about square while they
// still carry the waves; past the calm radius the sea is a flat plane, which needs no vertices in
// between, so the last rings double out to the reach. Each sector is drawn on its own, so that the
// sectors the camera cannot see cost nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace sw::gl {

struct WaterRings {
    int segments = 0;               // around the camera
    int sectors = 0;                // each `segments / sectors` segments wide
    std::vector<float> radii;       // of the rings, metres; radii[0] is the centre (0)
    std::vector<float> positions;   // x, 0, z: sector by sector, its centre, then ring by ring
    std::vector<uint32_t> indices;  // sector after sector, each ring band by band outward

    int bands() const { return static_cast<int>(radii.size()) - 1; }
    // The indices of one sector out to the first `bands` bands (a prefix of that sector's run).
    uint32_t sectorStart(int sector) const;
    uint32_t sectorCount(int bands) const;
    // How many bands reach `distance` (all of them when none does).
    int bandsReaching(float distance) const;
};

// `finestCell`: the closest rings' spacing; `calmRadius`: where the waves have flattened out;
// `reach`: the outermost ring. `sectors` must divide `segments`.
WaterRings buildWaterRings(float finestCell, float calmRadius, float reach, int segments = 128,
                           int sectors = 16);

// Whether any of the sea from `inner` to `outer` metres around `camera` (on the water plane) in
// this sector can be in the view: false only when all of it, widened by `margin` metres for the
// waves, lies behind one side of the view's frustum.
bool waterSectorVisible(const WaterRings& rings, int sector, const glm::mat4& viewProjection,
                        Vec3 camera, float inner, float outer, float margin);

}  // namespace sw::gl
