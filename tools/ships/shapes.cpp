// Building the solids of shapes.h.
#include "shapes.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

namespace ships {

namespace {

// Turns simple shape descriptions into triangles added to a Mesh. Flat faces pass through
// outwardQuad, which picks the winding from a point inside the solid; curved ones pass through
// facingTriangle, which picks it from an outward direction, so the corner order computed elsewhere
// need not be consistent. Block keeps its eight corners after drawing itself, so that panels can
// later be placed on its faces; box builds on Block, and tube on cylinder. Shapes that taper to a
// point rely on Mesh dropping triangles of almost no area.
constexpr float kPi = 3.14159265358979f;

// A smooth triangle turned so that its front faces along `out`.
void facingTriangle(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 na, vec3 nb, vec3 nc,
                    vec3 out) {
    // Swapping b and c reverses the winding; their normals must swap with them, or the shading
    // would land on the wrong corners.
    if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) {
        mesh.triangle(part, a, c, b, na, nc, nb);
    } else {
        mesh.triangle(part, a, b, c, na, nb, nc);
    }
}

// Two unit vectors square to `axis` and to each other; `axis` must already be unit length. The
// reference switches to x when the axis is nearly vertical, since a cross product with a parallel
// vector is zero and cannot be normalized.
void basis(vec3 axis, vec3& u, vec3& w) {
    const vec3 ref = std::abs(axis.y) < 0.9f ? vec3{0.0f, 1.0f, 0.0f} : vec3{1.0f, 0.0f, 0.0f};
    u = glm::normalize(glm::cross(axis, ref));
    w = glm::cross(axis, u);
}

struct Glyph {
    char letter;
    const char* rows[5];  // top row first, three cells each
};

// The cells are read by fixed index, so a new letter needs five rows of exactly three characters.
constexpr Glyph kGlyphs[] = {
    {'P', {"###", "#.#", "###", "#..", "#.."}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}}, {'O', {"###", "#.#", "#.#", "#.#", "###"}},
    {'T', {"###", ".#.", ".#.", ".#.", ".#."}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
};

const Glyph* glyph(char letter) {
    for (const Glyph& g : kGlyphs) {
        if (g.letter == letter) {
            return &g;
        }
    }
    return nullptr;
}

}  // namespace

void outwardQuad(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 d, vec3 inside) {
    // Summing both triangles' normals still gives a direction when one of them has collapsed, as
    // where a block's top narrows to a ridge.
    const vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const vec3 mid = (a + b + c + d) * 0.25f;
    if (glm::dot(n, mid - inside) < 0.0f) {
        // Reversed order that keeps the a-c diagonal, so the same two triangles result.
        mesh.quad(part, a, d, c, b);
    } else {
        mesh.quad(part, a, b, c, d);
    }
}

// Holds a reference to the mesh for later panels, so the mesh must outlive the block.
Block::Block(Mesh& mesh, int part, const BlockShape& s) : mesh_(mesh) {
    const float top = s.topHalfWidth < 0.0f ? s.halfWidth : s.topHalfWidth;
    const float zb = s.zBack + s.topZBack;
    const float zf = s.zFront + s.topZFront;
    v_ = {vec3{s.x - s.halfWidth, s.y0, s.zBack},
          vec3{s.x + s.halfWidth, s.y0, s.zBack},
          vec3{s.x + s.halfWidth, s.y0, s.zFront},
          vec3{s.x - s.halfWidth, s.y0, s.zFront},
          vec3{s.x - top, s.y1, zb},
          vec3{s.x + top, s.y1, zb},
          vec3{s.x + top, s.y1, zf},
          vec3{s.x - top, s.y1, zf}};
    // The mean of the corners has to be ready before the faces are drawn, because it decides which
    // way they turn.
    centre_ = vec3{0.0f};
    for (const vec3& v : v_) {
        centre_ += v * 0.125f;
    }
    for (Face f : {Face::Front, Face::Back, Face::Port, Face::Starboard, Face::Top}) {
        const auto c = corners(f);
        outwardQuad(mesh_, part, c[0], c[1], c[2], c[3], centre_);
    }
    // The floor is left open: every block stands on something.
}

std::array<vec3, 4> Block::corners(Face face) const {
    switch (face) {
        case Face::Front:
            return {v_[2], v_[3], v_[7], v_[6]};
        case Face::Back:
            return {v_[0], v_[1], v_[5], v_[4]};
        case Face::Starboard:
            return {v_[1], v_[2], v_[6], v_[5]};
        case Face::Port:
            return {v_[3], v_[0], v_[4], v_[7]};
        case Face::Top:
            break;
    }
    return {v_[4], v_[5], v_[6], v_[7]};
}

// Blends along the bottom and top edges by u, then between them by v, so panels follow the taper.
// On a front 2.1 wide below and 1.9 above, u = 0.25 lies 0.525 from the left edge at v = 0 and
// 0.475 at v = 1. Values outside 0 to 1 are not clamped and run off the face.
vec3 Block::at(Face face, float u, float v) const {
    const auto c = corners(face);
    const vec3 bottom = c[0] + (c[1] - c[0]) * u;
    const vec3 top = c[3] + (c[2] - c[3]) * u;
    return bottom + (top - bottom) * v;
}

vec3 Block::outward(Face face) const {
    const auto c = corners(face);
    vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[3] - c[0]));
    const vec3 mid = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    return glm::dot(n, mid - centre_) < 0.0f ? -n : n;
}

// The lift keeps the panel from lying in the same plane as the wall, where the two would flicker.
void Block::panel(int part, Face face, float u0, float u1, float v0, float v1, float raise) const {
    const vec3 lift = outward(face) * raise;
    outwardQuad(mesh_, part, at(face, u0, v0) + lift, at(face, u1, v0) + lift,
                at(face, u1, v1) + lift, at(face, u0, v1) + lift, centre_);
}

void box(Mesh& mesh, int part, vec3 lo, vec3 hi) {
    BlockShape s;
    s.x = (lo.x + hi.x) * 0.5f;
    s.halfWidth = (hi.x - lo.x) * 0.5f;
    s.y0 = lo.y;
    s.y1 = hi.y;
    s.zBack = lo.z;
    s.zFront = hi.z;
    Block block(mesh, part, s);
    // A free-standing box needs its floor too.
    const vec3 inside = block.centre();
    outwardQuad(mesh, part, lo, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, inside);
}

void cylinder(Mesh& mesh, int part, vec3 base, vec3 axis, float length, float radius0,
              float radius1, int segments, bool caps) {
    axis = glm::normalize(axis);
    vec3 u, w;
    basis(axis, u, w);
    const vec3 top = base + axis * length;
    auto radial = [&](int i) {
        // The modulo makes the last slice end on exactly the first slice's angle; Mesh shares
        // corners only when their floats are identical.
        const float a =
            2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        return u * std::cos(a) + w * std::sin(a);
    };
    for (int i = 0; i < segments; ++i) {
        const vec3 r0 = radial(i), r1 = radial(i + 1);
        // Tilted to stay square to a sloping side: with radii 0.5 and 0 over length 1, the normal
        // runs 1 outward and 0.5 along the axis, while the side runs 0.5 inward and 1 along.
        const vec3 n0 = glm::normalize(r0 * length + axis * (radius0 - radius1));
        const vec3 n1 = glm::normalize(r1 * length + axis * (radius0 - radius1));
        const vec3 a = base + r0 * radius0, b = base + r1 * radius0;
        const vec3 c = top + r1 * radius1, d = top + r0 * radius1;
        const vec3 out = r0 + r1;
        facingTriangle(mesh, part, a, b, c, n0, n1, n1, out);
        facingTriangle(mesh, part, a, c, d, n0, n1, n0, out);
        if (caps) {
            if (radius0 > 0.0f) {
                facingTriangle(mesh, part, base, a, b, -axis, -axis, -axis, -axis);
            }
            if (radius1 > 0.0f) {
                facingTriangle(mesh, part, top, d, c, axis, axis, axis, axis);
            }
        }
    }
}

void tube(Mesh& mesh, int part, const std::vector<vec3>& points, float radius, int segments) {
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list. The path is
    // not closed; a loop must repeat its first point.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const vec3 along = points[i + 1] - points[i];
        const float length = glm::length(along);
        // Coincident points give no direction, and dividing by their distance would fail.
        if (length > 1e-4f) {
            // Open ends: the next piece covers the joint, and a belt's ends sit against the hull.
            cylinder(mesh, part, points[i], along / length, length, radius, radius, segments,
                     false);
        }
    }
}

void sphere(Mesh& mesh, int part, vec3 centre, float radius, int segments, int rings) {
    // Points on the unit sphere, ring 0 at the top, which serve as the normals too. At each pole
    // one triangle of every slice collapses and is dropped by Mesh.
    auto point = [&](int ring, int seg) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float a = 2.0f * kPi * static_cast<float>(seg) / static_cast<float>(segments);
        return vec3{std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const vec3 a = point(r, s), b = point(r, s + 1);
            const vec3 c = point(r + 1, s + 1), d = point(r + 1, s);
            const vec3 out = a + b + c + d;
            facingTriangle(mesh, part, centre + a * radius, centre + b * radius,
                           centre + c * radius, a, b, c, out);
            facingTriangle(mesh, part, centre + a * radius, centre + c * radius,
                           centre + d * radius, a, c, d, out);
        }
    }
}

void letters(Mesh& mesh, int part, const char* text, vec3 origin, vec3 right, vec3 up, float height,
             vec3 outside) {
    right = glm::normalize(right);
    up = glm::normalize(up);
    const float cell = height / 5.0f;
    const vec3 lift = glm::normalize(outside) * 0.012f;
    for (size_t k = 0; k < std::strlen(text); ++k) {
        const Glyph* g = glyph(text[k]);
        // The position comes from k, so a skipped character still takes up its width.
        if (g == nullptr) {
            continue;
        }
        // Three cells of letter and one of space: at height 0.32 a cell is 0.064 and letters start
        // 0.256 apart.
        const vec3 corner = origin + right * (4.0f * cell * static_cast<float>(k)) + lift;
        for (int row = 0; row < 5; ++row) {
            const vec3 rowBase = corner + up * (cell * static_cast<float>(4 - row));
            // Each run of filled cells in a row is one quad.
            for (int col = 0; col < 3;) {
                if (g->rows[row][col] != '#') {
                    ++col;
                    continue;
                }
                int end = col;
                while (end < 3 && g->rows[row][end] == '#') {
                    ++end;
                }
                const vec3 a = rowBase + right * (cell * static_cast<float>(col));
                const vec3 b = rowBase + right * (cell * static_cast<float>(end));
                // A point behind the wall stands in for the inside, turning the quad toward
                // `outside`.
                outwardQuad(mesh, part, a, b, b + up * cell, a + up * cell, a - outside);
                col = end;
            }
        }
    }
}

}  // namespace ships
