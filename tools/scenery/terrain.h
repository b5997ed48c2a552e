// Land and what grows on it: ground surfaces laid over a grid of points and painted by height
// and slope, weathered rocks, pines and broadleaf trees. Shared by the coast, the islands and
// the lighthouse's islet.
#pragma once

#include <vector>

#include "random.h"
#include "ships/mesh.h"

namespace scenery {

using ships::Mesh;
using ships::vec3;

// A ground surface through a grid of points, [row][column]; each cell becomes two triangles
// facing up, shaded smooth across the grid.
using Grid = std::vector<std::vector<vec3>>;

struct GroundPaint {
    float sandTop = 1.4f;     // a triangle lower than this on average is beach (seabed under water)
    float rockSlope = 0.72f;  // a triangle whose normal's y is below this is bare rock
    float patchSeed = 0.0f;   // shifts where the scrub patches fall on the grass
};

void ground(Mesh& mesh, const Grid& grid, const GroundPaint& paint);

// A wall from the line `edge` straight down to `bottom`, facing away from `inside`: closes the
// sides of a strip of land so that no gap shows at its ends.
void skirt(Mesh& mesh, int part, const std::vector<vec3>& edge, float bottom, vec3 inside);

// A weathered rock: a lumpy, faceted stone around `centre` with half-extents `size`, its lowest
// ring a little below the centre, closed underneath; `segments` round and `rings` from the top.
void rock(Mesh& mesh, int part, vec3 centre, vec3 size, Random& random, int segments = 7,
          int rings = 4);

// A pine of `height` standing on `base`: a trunk and a cone of needles.
void pine(Mesh& mesh, vec3 base, float height);
// A broadleaf tree: a trunk and a lumpy crown.
void broadleaf(Mesh& mesh, vec3 base, float height, Random& random);

// A smooth value field over the ground, about −1 … 1, changing over tens of metres: for
// bumps, shorelines and patches that look natural and come out the same everywhere.
float wobble(float x, float z, float seed);

}  // namespace scenery
