// Solids for superstructures and fittings: tapered blocks with panels (windows, doors, letters)
// set on their faces, cylinders and cones along any axis, and low spheres. Each solid faces out
// from its own centre, so callers never think about winding.
#pragma once

#include <array>
#include <vector>

#include "mesh.h"

namespace ships {

// A block standing on y0, its top face at y1 narrowed and its front and back raked by moving the
// top rectangle's edges. Centred on x.
struct BlockShape {
    float x = 0.0f;
    float y0 = 0.0f, y1 = 1.0f;
    float halfWidth = 0.5f;
    float zBack = -0.5f, zFront = 0.5f;
    float topHalfWidth = -1.0f;               // below 0: as halfWidth
    float topZBack = 0.0f, topZFront = 0.0f;  // how far the top's back and front edges move
                                              // forward (+) or aft (−) from the bottom's
};

enum class Face { Front, Back, Port, Starboard, Top };

class Block {
public:
    Block(Mesh& mesh, int part, const BlockShape& shape);

    // A thin panel on a face: u across the face from its left to its right as seen from outside,
    // v from its bottom edge up (for the top face: from aft forward, u from port to starboard).
    void panel(int part, Face face, float u0, float u1, float v0, float v1,
               float raise = 0.012f) const;
    // A point on a face, in the same u and v.
    vec3 at(Face face, float u, float v) const;
    vec3 outward(Face face) const;
    vec3 centre() const { return centre_; }

private:
    // Corners of a face seen from outside: lower left, lower right, upper right, upper left.
    std::array<vec3, 4> corners(Face face) const;

    Mesh& mesh_;
    std::array<vec3, 8> v_;  // bottom: port aft, stbd aft, stbd fore, port fore; then the top
    vec3 centre_;
};

// A quad turned so that it faces away from `inside`.
void outwardQuad(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 d, vec3 inside);

// A box between two corners.
void box(Mesh& mesh, int part, vec3 lo, vec3 hi);

// A cylinder (or, with two radii, a cone's frustum) from `base` along `axis` for `length`,
// shaded smooth round its side; `caps` closes its ends.
void cylinder(Mesh& mesh, int part, vec3 base, vec3 axis, float length, float radius0,
              float radius1, int segments, bool caps = true);

// A round bar through `points` (a fender belt, a rail), one cylinder between each pair.
void tube(Mesh& mesh, int part, const std::vector<vec3>& points, float radius, int segments = 6);

// A sphere of `rings` bands and `segments` slices, shaded smooth.
void sphere(Mesh& mesh, int part, vec3 centre, float radius, int segments = 8, int rings = 5);

// Block letters of `height` laid on a wall: starting at `origin` (the lower left of the first
// letter), reading along `right`, standing along `up`, raised toward the wall's outside.
// Knows the letters the ships carry; others leave a gap.
void letters(Mesh& mesh, int part, const char* text, vec3 origin, vec3 right, vec3 up, float height,
             vec3 outside);

}  // namespace ships
