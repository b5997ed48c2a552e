// Building the solids of solids.h.
#include "props/solids.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "ships/shapes.h"

namespace props {

namespace {

constexpr float kPi = 3.14159265358979f;

// Positive when b lies counter-clockwise of a in (x, z). The area, the inside test and the ear
// test all rely on this sign.
float cross2(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The shoelace sum, positive for a counter-clockwise outline: the unit square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives 1. An empty outline gives 0.
float signedArea(const std::vector<vec2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        area += cross2(p[i], p[(i + 1) % p.size()]);
    }
    return area * 0.5f;
}

// Needs a, b, c counter-clockwise. The tests are strict, so a point on an edge or on a corner
// counts as outside and does not stop an ear from being cut.
bool inside(vec2 p, vec2 a, vec2 b, vec2 c) {
    return cross2(b - a, p - a) > 0.0f && cross2(c - b, p - b) > 0.0f &&
           cross2(a - c, p - c) > 0.0f;
}

// Ear clipping of a polygon wound counter-clockwise in (x, z): index triples into it.
std::vector<size_t> triangulate(const std::vector<vec2>& p) {
    // The corners not yet cut off, kept in outline order. Each ear removes one, so n corners end
    // as n − 2 triangles.
    std::vector<size_t> left(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        left[i] = i;
    }
    std::vector<size_t> out;
    while (left.size() > 3) {
        bool clipped = false;
        for (size_t k = 0; k < left.size() && !clipped; ++k) {
            // Adding the size before subtracting 1 keeps the unsigned index from wrapping below
            // zero at k = 0.
            const size_t ia = left[(k + left.size() - 1) % left.size()];
            const size_t ib = left[k];
            const size_t ic = left[(k + 1) % left.size()];
            if (cross2(p[ib] - p[ia], p[ic] - p[ib]) <= 0.0f) {
                continue;  // a reflex corner is no ear
            }
            bool empty = true;
            for (size_t other : left) {
                if (other != ia && other != ib && other != ic &&
                    inside(p[other], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (empty) {
                out.insert(out.end(), {ia, ib, ic});
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
            }
        }
        if (!clipped) {
            break;  // not a simple polygon: leave the rest open rather than loop
        }
    }
    // The last three corners need no ear test. After the early break more than three are left, and
    // an outline of fewer than three yields nothing.
    if (left.size() == 3) {
        out.insert(out.end(), {left[0], left[1], left[2]});
    }
    return out;
}

}  // namespace

// Swapping b and c reverses the normal. Only the sign of the dot product counts, so `out` need not
// be of unit length.
void facing(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 out) {
    if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) {
        mesh.triangle(part, a, c, b);
    } else {
        mesh.triangle(part, a, b, c);
    }
}

void prism(Mesh& mesh, int top, int side, const std::vector<vec2>& outline, float y0, float y1,
           bool floor) {
    std::vector<vec2> p = outline;
    // Both the ear clipping and the wall directions below assume counter-clockwise order, so a
    // clockwise outline is reversed in the copy first.
    if (signedArea(p) < 0.0f) {
        p.assign(outline.rbegin(), outline.rend());
    }
    const std::vector<size_t> tris = triangulate(p);
    auto at = [&](size_t i, float y) { return vec3{p[i].x, y, p[i].y}; };
    // Written as i + 2 < size because size − 2 would wrap round on an empty list.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        facing(mesh, top, at(tris[i], y1), at(tris[i + 1], y1), at(tris[i + 2], y1),
               vec3{0.0f, 1.0f, 0.0f});
        if (floor) {
            facing(mesh, side, at(tris[i], y0), at(tris[i + 1], y0), at(tris[i + 2], y0),
                   vec3{0.0f, -1.0f, 0.0f});
        }
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const size_t j = (i + 1) % p.size();
        // Wound counter-clockwise in (x, z), an edge (dx, dz) has its outside along (dz, −dx).
        const vec2 d = p[j] - p[i];
        // For the unit square's edge from (0,0) to (1,0), d is (1, 0) and out is (0, 0, −1), away
        // from the square.
        const vec3 out{d.y, 0.0f, -d.x};
        facing(mesh, side, at(i, y0), at(j, y0), at(j, y1), out);
        facing(mesh, side, at(i, y0), at(j, y1), at(i, y1), out);
    }
}

void ring(Mesh& mesh, int part, vec3 centre, vec3 axis, float radius, float thickness, int segments,
          int sides) {
    axis = glm::normalize(axis);
    // The reference must not be parallel to the axis, or the cross product vanishes and cannot be
    // normalised; a nearly upright axis therefore takes x instead of y.
    const vec3 ref = std::abs(axis.y) < 0.9f ? vec3{0.0f, 1.0f, 0.0f} : vec3{1.0f, 0.0f, 0.0f};
    const vec3 u = glm::normalize(glm::cross(axis, ref));
    const vec3 w = glm::cross(axis, u);
    // Angle a runs round the ring and b round the bar. `radius` reaches the bar's centre line and
    // `thickness` is the bar's own radius, so 1.1 and 0.06 reach out to 1.16.
    auto point = [&](int s, int k, vec3& normal) {
        const float a =
            2.0f * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        // The modulo gives the last step exactly the angle of the first, so the seam closes
        // without a rounding gap.
        const float b = 2.0f * kPi * static_cast<float>(k % sides) / static_cast<float>(sides);
        const vec3 radial = u * std::cos(a) + w * std::sin(a);
        normal = radial * std::cos(b) + axis * std::sin(b);
        return centre + radial * radius + normal * thickness;
    };
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            vec3 na, nb, nc, nd;
            const vec3 a = point(s, k, na), b = point(s + 1, k, nb);
            const vec3 c = point(s + 1, k + 1, nc), d = point(s, k + 1, nd);
            const vec3 out = na + nb + nc + nd;
            // One test turns both halves of the patch, and each normal moves with its corner so
            // that the shading stays right.
            if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) {
                mesh.triangle(part, a, c, b, na, nc, nb);
                mesh.triangle(part, a, d, c, na, nd, nc);
            } else {
                mesh.triangle(part, a, b, c, na, nb, nc);
                mesh.triangle(part, a, c, d, na, nc, nd);
            }
        }
    }
}

void diamond(Mesh& mesh, int part, vec3 centre, float halfWidth, float halfHeight) {
    const vec3 top = centre + vec3{0.0f, halfHeight, 0.0f};
    const vec3 bottom = centre - vec3{0.0f, halfHeight, 0.0f};
    const vec3 corners[4] = {
        centre + vec3{halfWidth, 0.0f, 0.0f}, centre + vec3{0.0f, 0.0f, halfWidth},
        centre + vec3{-halfWidth, 0.0f, 0.0f}, centre + vec3{0.0f, 0.0f, -halfWidth}};
    for (int i = 0; i < 4; ++i) {
        const vec3 a = corners[i], b = corners[(i + 1) % 4];
        // The centre lies inside the solid, so the direction from it to a face's centroid points
        // outward.
        facing(mesh, part, a, b, top, (a + b + top) / 3.0f - centre);
        facing(mesh, part, a, b, bottom, (a + b + bottom) / 3.0f - centre);
    }
}

void bandedPost(Mesh& mesh, int a, int b, vec3 base, float radius, float height, float band,
                int segments) {
    int k = 0;
    // `band` must be above zero or y never advances. The tolerance keeps rounding from adding a
    // sliver: 5.5 in bands of 1.1 gives five, coloured a, b, a, b, a.
    for (float y = 0.0f; y < height - 1e-4f; y += band, ++k) {
        // The top band takes what remains: height 5 in bands of 2 gives 2, 2 and 1.
        const float length = std::min(band, height - y);
        // Only the top band closes its end; the bands below butt onto each other.
        const bool last = y + band >= height - 1e-4f;
        ships::cylinder(mesh, k % 2 == 0 ? a : b, base + vec3{0.0f, y, 0.0f},
                        vec3{0.0f, 1.0f, 0.0f}, length, radius, radius, segments, last);
    }
}

// The second quad visits the same corners in reverse order, which turns its front the other way.
void twoSided(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 d) {
    mesh.quad(part, a, b, c, d);
    mesh.quad(part, a, d, c, b);
}

}  // namespace props
