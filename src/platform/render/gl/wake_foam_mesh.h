// Internal to the GL renderer: the wakes of the scene as flat quads on the water, for the foam map
// (wake_foam.h). Each quad carries coordinates in metres across and along its hull's path and the
// few numbers that the foam map's shader turns into foam, shadow and crest height, so that the
// CPU builds only a few hundred quads a frame and the shapes stay smooth at any map resolution.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace sw {
class Wake;
}

namespace sw::gl {

// What a quad draws; the foam map's shader reads the number.
enum class FoamKind {
    Trail = 0,    // the churned water behind the stern and the two arms spreading from it
    BowWave = 1,  // the white, raised water the bow pushes aside
    Wash = 2,     // the propeller's churn running forward along the hull going astern
    Shadow = 3,   // the soft dark patch under the hull
};

struct FoamVertex {
    float x = 0.0f, z = 0.0f;  // world position on the water
    float across = 0.0f;       // metres from the middle of the hull's path, signed
    // Metres along it: back from the bow, forward from the stern, along a trail from its start.
    float along = 0.0f;
    // The kind's lengths, metres. Trail: half-width of the churn, distance of the arms from the
    // middle, half-width of an arm; bow wave: half the beam, the hull's length; wash: half the
    // beam, how far forward it reaches; shadow: half the beam, half the length.
    float shape[3] = {0.0f, 0.0f, 0.0f};
    // 0 … 1. Trail: the churn's foam, the arms' foam; bow wave and wash: the foam; shadow: how
    // dark.
    float strength[2] = {0.0f, 0.0f};
    float kind = 0.0f;
};

// Appends the quads of one wake as its last sample left it, two triangles each. The shadow only
// when `shadows`, cast away from the sun (`towardSun`).
void appendWakeFoam(const Wake& wake, bool shadows, Vec3 towardSun, std::vector<FoamVertex>& out);

}  // namespace sw::gl
