// Islands: a ground of rings round a centre, an irregular outline, a beach that is wide on one
// side and gives way to rock on the other, hills, trees and stones along the water's edge.
// Also the base that the lighthouse stands on.
#pragma once

#include "terrain.h"

namespace scenery {

struct IslandShape {
    float radius = 40.0f;  // the water's edge, on average
    float height = 12.0f;  // of the top above the beach
    float stretch = 1.0f;  // long in x, narrow in z, by this ratio
    float beachNarrow = 2.0f, beachWide = 10.0f;
    float seed = 0.0f;
    int pines = 0, broadleaves = 0, rocks = 0;
};

// Adds the island to `mesh`; returns the height of the ground at its centre.
float island(Mesh& mesh, const IslandShape& shape);

}  // namespace scenery
