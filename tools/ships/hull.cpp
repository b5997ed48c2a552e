// Lofting the hull from its lines. The starboard half is built and mirrored into port.
#include "hull.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace ships {

namespace {

constexpr float kPi = 3.14159265358979f;

vec3 mirror(vec3 v) {
    return {-v.x, v.y, v.z};
}

// Eases from 0 to 1 with a level start and finish, and holds the end values outside that range:
// 0.25 gives about 0.156.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct Corner {
    vec3 p;
    vec3 n;
};

Corner between(const Corner& a, const Corner& b, float y) {
    // Called only for corners on opposite sides of `y`, so their heights differ and the division
    // holds. The blended normal is not brought back to unit length.
    const float t = (y - a.p.y) / (b.p.y - a.p.y);
    return {a.p + (b.p - a.p) * t, a.n + (b.n - a.n) * t};
}

// The part of a polygon with y on one side of a level: below it when `keepBelow`.
std::vector<Corner> clipAt(const std::vector<Corner>& poly, float y, bool keepBelow) {
    // Walks the edges, keeping inside corners and adding a point where an edge crosses the level.
    // A triangle with heights 0, 1 and 2 cut at 0.5 leaves three corners below and four above. A
    // corner on the level counts as inside either way, so neighbouring pieces meet without a
    // crack.
    std::vector<Corner> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % poly.size()];
        const bool aIn = keepBelow ? a.p.y <= y : a.p.y >= y;
        const bool bIn = keepBelow ? b.p.y <= y : b.p.y >= y;
        if (aIn) {
            out.push_back(a);
        }
        if (aIn != bIn) {
            out.push_back(between(a, b, y));
        }
    }
    return out;
}

// Splits a triangle by the paint's levels and adds each piece with its band's material, on the
// starboard side and mirrored on port.
void paintedTriangle(Mesh& mesh, const std::vector<Band>& bands, Corner a, Corner b, Corner c) {
    float below = std::numeric_limits<float>::lowest();
    for (size_t i = 0; i < bands.size(); ++i) {
        // The last band has no upper limit, whatever its `top` says, so no part of the hull goes
        // unpainted. Each other band starts where the one before ended, which is why they must be
        // listed from the bottom up.
        const float top = i + 1 == bands.size() ? std::numeric_limits<float>::max() : bands[i].top;
        std::vector<Corner> piece = clipAt(clipAt({a, b, c}, below, false), top, true);
        below = top;
        if (piece.size() < 3) {
            continue;
        }
        const int part = mesh.part(bands[i].material);
        // The clipped piece is convex, so a fan from its first corner covers it.
        for (size_t k = 1; k + 1 < piece.size(); ++k) {
            const Corner& p0 = piece[0];
            const Corner& p1 = piece[k];
            const Corner& p2 = piece[k + 1];
            mesh.triangle(part, p0.p, p1.p, p2.p, p0.n, p1.n, p2.n);
            // The last two corners change places, because mirroring alone would turn the port
            // triangle's front inward.
            mesh.triangle(part, mirror(p0.p), mirror(p2.p), mirror(p1.p), mirror(p0.n),
                          mirror(p2.n), mirror(p1.n));
        }
    }
}

void mirroredQuad(Mesh& mesh, int part, vec3 a, vec3 b, vec3 c, vec3 d) {
    mesh.quad(part, a, b, c, d);
    mesh.quad(part, mirror(a), mirror(d), mirror(c), mirror(b));
}

vec3 faceNormal(vec3 a, vec3 b, vec3 c) {
    const vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area gives a zero vector, which adds nothing when normals are summed.
    return len > 0.0f ? n / len : vec3{0.0f};
}

}  // namespace

float Hull::bottomY(float z) const {
    const Lines& l = lines_;
    const float length = l.bowZ - l.sternZ;
    const float forefootZ = l.bowZ - l.forefoot * length;
    const float aft = 1.0f - smooth((z - l.sternZ) / (0.3f * length));
    // The bottom is raised by `transomRise` at the stern, and this fades out over the first 30% of
    // the length.
    float y = l.keelY + l.transomRise * aft;
    if (z > forefootZ) {
        const float w = (z - forefootZ) / (l.bowZ - forefootZ);
        // The rise grows from nothing at the forefoot to the full height at the bow, so the keel
        // line ends exactly on the deck edge and closes the stem. A larger `stemCurve` holds it
        // low for longer.
        y += (deckEdgeY(l.bowZ) - l.keelY) * std::pow(w, l.stemCurve);
    }
    return y;
}

float Hull::deckEdgeY(float z) const {
    const Lines& l = lines_;
    const float t = std::clamp((z - l.sternZ) / (l.bowZ - l.sternZ), 0.0f, 1.0f);
    // The sheer is flat between 30% and 35% of the length and climbs with the square of the
    // distance toward either end. Halfway along the fore part it has a quarter of `sheerBow`.
    const float fore = std::max(0.0f, (t - 0.35f) / 0.65f);
    const float aft = std::max(0.0f, (0.3f - t) / 0.3f);
    return l.deckY + l.sheerBow * fore * fore + l.sheerStern * aft * aft;
}

// The share of the full beam at `z`. It widens from `transomBeam` to 1 over the first 30% of the
// length, then narrows past `bowStart` to 0 at the bow. Halfway through the narrowing an entrance
// of 2.3 still leaves about 0.8, and one of 1.7 about 0.69, so a higher value makes a fuller bow.
float Hull::taper(float z, float entrance) const {
    const Lines& l = lines_;
    const float length = l.bowZ - l.sternZ;
    const float t = std::clamp((z - l.sternZ) / length, 0.0f, 1.0f);
    const float aft = l.transomBeam + (1.0f - l.transomBeam) * smooth(t / 0.3f);
    if (t <= l.bowStart) {
        return aft;
    }
    const float w = (t - l.bowStart) / (1.0f - l.bowStart);
    return aft * (1.0f - std::pow(w, entrance));
}

float Hull::outerHalfBreadth(float z) const {
    return lines_.halfBeam * taper(z, lines_.deckEntrance);
}

float Hull::deckHalfBreadth(float z) const {
    const float inset = lines_.bulwark > 0.0f ? lines_.bulwarkThickness : 0.0f;
    // Near the stem the hull is thinner than the bulwark's plate, and the inner edge then stays on
    // the centre line.
    return std::max(0.0f, outerHalfBreadth(z) - inset);
}

float Hull::deckY(float z) const {
    // The camber fades once the deck's half breadth drops below 0.5, so the centre line comes down
    // to the deck edge at the stem.
    return deckEdgeY(z) + lines_.camber * std::min(1.0f, deckHalfBreadth(z) / 0.5f);
}

Hull::Section Hull::section(float z) const {
    const Lines& l = lines_;
    Section s;
    const float yKeel = bottomY(z);
    const float yDeck = deckEdgeY(z);
    // The chine keeps a fixed share of the height between keel and deck edge, so it rises with the
    // keel forward and meets both at the stem. With the keel at -0.8, chine at -0.5 and deck at
    // 0.66 the share is about 0.21.
    const float chineShare = (l.chineY - l.keelY) / (l.deckY - l.keelY);
    s.keel = {0.0f, yKeel, z};
    s.chine = {l.chineHalf * taper(z, l.chineEntrance), yKeel + chineShare * (yDeck - yKeel), z};
    s.deck = {outerHalfBreadth(z), yDeck, z};
    // The bulwark carries the side's flare on up, within reason.
    const float rise = std::max(s.deck.y - s.chine.y, 1e-3f);
    // Sideways lean per unit of height: a deck 0.2 wider than the chine and 1.16 above it gives
    // 0.17, which moves a 0.22 high rail out by about 0.04.
    const float flare = std::clamp((s.deck.x - s.chine.x) / rise, 0.0f, 0.4f);
    s.rail = {s.deck.x + flare * l.bulwark, yDeck + l.bulwark, z};
    // This inset must stay the same as in deckHalfBreadth(), as the centre's height from deckY()
    // is worked out with that one.
    const float inset = l.bulwark > 0.0f ? l.bulwarkThickness : 0.0f;
    s.deckInside = {std::max(0.0f, s.deck.x - inset), yDeck, z};
    s.railInside = {std::max(0.0f, s.rail.x - inset), s.rail.y, z};
    s.centre = {0.0f, deckY(z), z};
    return s;
}

void Hull::build(Mesh& mesh, const Paint& paint) const {
    const Lines& l = lines_;
    const int n = std::max(l.stations, 4);
    std::vector<Section> sections;
    for (int i = 0; i <= n; ++i) {
        // Closer together toward the bow, where the lines curve most.
        const float s = static_cast<float>(i) / static_cast<float>(n);
        // The halfway station already lies at about 0.6 of the length. The first share is 0 and
        // the last 1, so the ends fall on the transom and the stem.
        const float share = 0.5f * s + 0.5f * std::sin(s * kPi / 2.0f);
        sections.push_back(section(l.sternZ + share * (l.bowZ - l.sternZ)));
    }

    // The outside, as rows from the keel up: keel, chine, deck edge, rail. Each panel between two
    // rows is shaded smooth along its length; the rows are edges, except a round bilge.
    std::vector<std::vector<vec3>> rows(4);
    for (const Section& s : sections) {
        rows[0].push_back(s.keel);
        rows[1].push_back(s.chine);
        rows[2].push_back(s.deck);
        rows[3].push_back(s.rail);
    }
    // Without a bulwark the rail lies on the deck edge, and a third panel would have no area.
    const size_t panels = l.bulwark > 0.0f ? 3 : 2;
    // Quad normals per panel and gap between stations, facing out to starboard.
    std::vector<std::vector<vec3>> quadNormals(panels);
    for (size_t p = 0; p < panels; ++p) {
        for (int i = 0; i < n; ++i) {
            const vec3 a = rows[p][i], b = rows[p][i + 1], c = rows[p + 1][i + 1],
                       d = rows[p + 1][i];
            // The quad is split along a to c, as it is when painted below, and both halves weigh
            // the same whatever their size.
            vec3 normal = faceNormal(a, d, c) + faceNormal(a, c, b);
            // The last gap closes on the stem, where one of its triangles may vanish.
            quadNormals[p].push_back(glm::length(normal) > 0.0f ? glm::normalize(normal) : normal);
        }
    }
    auto cornerNormal = [&](size_t p, int i, bool upperRow) {
        vec3 sum{0.0f};
        for (int gap : {i - 1, i}) {
            if (gap >= 0 && gap < n) {
                sum += quadNormals[p][gap];
                // Both cases are the chine row, seen from the panel below and the one above. Each
                // adds the other's normals, so the two get the same sum and the bilge shows no
                // edge.
                const bool bilge = !l.hardChine && ((p == 0 && upperRow) || (p == 1 && !upperRow));
                if (bilge) {
                    sum += quadNormals[p == 0 ? 1 : 0][gap];
                }
            }
        }
        return glm::length(sum) > 0.0f ? glm::normalize(sum) : vec3{1.0f, 0.0f, 0.0f};
    };
    for (size_t p = 0; p < panels; ++p) {
        for (int i = 0; i < n; ++i) {
            const Corner a{rows[p][i], cornerNormal(p, i, false)};
            const Corner b{rows[p][i + 1], cornerNormal(p, i + 1, false)};
            const Corner c{rows[p + 1][i + 1], cornerNormal(p, i + 1, true)};
            const Corner d{rows[p + 1][i], cornerNormal(p, i, true)};
            paintedTriangle(mesh, paint.bands, a, d, c);
            paintedTriangle(mesh, paint.bands, a, c, b);
        }
    }

    const int deck = mesh.part(paint.deck);
    for (int i = 0; i < n; ++i) {
        const Section& s0 = sections[i];
        const Section& s1 = sections[i + 1];
        // The deck stops at the bulwark's inner face; the strip left over is covered by the rail's
        // cap.
        mirroredQuad(mesh, deck, s0.centre, s1.centre, s1.deckInside, s0.deckInside);
    }

    if (l.bulwark > 0.0f) {
        const int inside = mesh.part(paint.bulwarkInside);
        for (int i = 0; i < n; ++i) {
            const Section& s0 = sections[i];
            const Section& s1 = sections[i + 1];
            mirroredQuad(mesh, inside, s0.deckInside, s1.deckInside, s1.railInside, s0.railInside);
            mirroredQuad(mesh, inside, s0.railInside, s1.railInside, s1.rail, s0.rail);
        }
    }

    // The transom, flat across the stern, painted like the sides.
    const Section& t = sections.front();
    // An open stern ends at the deck's centre height, with no plate standing above it.
    const float top = l.closedTransom ? t.rail.y : t.centre.y;
    const Corner back{{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}};
    auto at = [&](vec3 p) { return Corner{p, back.n}; };
    // Only the starboard half is outlined, since paintedTriangle() mirrors what it is given.
    std::vector<vec3> outline{t.keel, t.chine, t.deck};
    if (l.closedTransom && l.bulwark > 0.0f) {
        outline.push_back(t.rail);
    }
    outline.push_back({0.0f, top, t.keel.z});
    for (size_t k = 1; k + 1 < outline.size(); ++k) {
        // The later corner goes first, which makes the triangles face aft.
        paintedTriangle(mesh, paint.bands, at(outline[0]), at(outline[k + 1]), at(outline[k]));
    }
    if (l.bulwark > 0.0f) {
        const int inside = mesh.part(paint.bulwarkInside);
        if (l.closedTransom) {
            // Its inner face above the deck, a plate's thickness forward.
            const float z = t.keel.z + l.bulwarkThickness;
            // Breadth and deck height are taken afresh at this `z`, because the hull there differs
            // from the stern section.
            const float x = deckHalfBreadth(z);
            const vec3 lowCentre{0.0f, deckY(z), z}, highCentre{0.0f, t.rail.y, z};
            mirroredQuad(mesh, inside, lowCentre, {x, deckEdgeY(z), z}, {x, t.rail.y, z},
                         highCentre);
        } else {
            // With the stern open, the bulwarks' cut ends would show a gap between outer and inner
            // faces; this closes them.
            mirroredQuad(mesh, inside, t.deck, t.deckInside, t.railInside, t.rail);
        }
    }
}

}  // namespace ships
