// Solids the props need beyond the ship modeller's: flat triangles turned outward, prisms over a
// polygon, rings, diamonds, posts painted in bands and panels seen from both sides. Like the
// ship modeller's solids, each faces away from its own inside, so callers never think about
// winding.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "ships/mesh.h"

namespace props {

using glm::vec2;
using glm::vec3;
using ships::Mesh;

// A flat triangle turned so that its front faces along `out`.
void facing(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 out);

// A prism over a simple polygon (x, z, either winding), from y0 up to y1: the top with `top`,
// the walls with `side`, the floor too when `floor` is set.
void prism(Mesh& mesh, int top, int side, const std::vector<vec2>& outline, float y0, float y1,
           bool floor = true);

// A round bar bent into a circle of `radius` about `axis` through `centre`.
void ring(Mesh& mesh, int part, vec3 centre, vec3 axis, float radius, float thickness,
          int segments = 16, int sides = 6);

// Two square pyramids base to base, standing on their points: a diamond topmark.
void diamond(Mesh& mesh, int part, vec3 centre, float halfWidth, float halfHeight);

// An upright post from `base` for `height`, painted in bands of `band` height, `a` first.
void bandedPost(Mesh& mesh, int a, int b, vec3 base, float radius, float height, float band,
                int segments = 10);

// A thin flat panel, the quad a-b-c-d drawn on both of its sides.
void twoSided(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 d);

}  // namespace props
