#include "platform/render/gl/wake_foam_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/wake.h"

namespace sw::gl {

namespace {

// The arms of a ship's wake leave its path at about 19.5° whatever its speed (tan 19.5°).
constexpr float kArmSpread = 0.354f;
// How fast the churned water behind the stern widens, metres a second.
constexpr float kChurnSpread = 0.25f;
// How high above the water the hull's shadow-casting bulk sits, metres, and how far at most the
// shadow may slide from under it.
constexpr float kShadowHeight = 0.8f;
constexpr float kShadowSlide = 3.0f;
constexpr float kShadowDarkness = 0.6f;  // at its middle, 0 … 1

Vec2 side(Vec2 direction) {
    return {direction.y, -direction.x};
}

FoamVertex vertex(Vec2 at, float across, float along, FoamKind kind) {
    FoamVertex v;
    v.x = at.x;
    v.z = at.y;
    v.across = across;
    v.along = along;
    v.kind = static_cast<float>(kind);
    return v;
}

// Two triangles over corners given in order around the quad.
void quad(const FoamVertex (&corners)[4], std::vector<FoamVertex>& out) {
    for (int k : {0, 1, 2, 0, 2, 3})
        out.push_back(corners[k]);
}

// A rectangle on the hull's own axes: `across` to either side of `origin`, `along` from `back` to
// `front` metres in the direction `ahead` (both as the shader sees them).
void hullQuad(Vec2 origin, Vec2 ahead, float across, float back, float front, FoamKind kind,
              const float (&shape)[3], float strength, std::vector<FoamVertex>& out) {
    const Vec2 s = side(ahead);
    FoamVertex corners[4] = {
        vertex(origin + ahead * back - s * across, -across, back, kind),
        vertex(origin + ahead * back + s * across, across, back, kind),
        vertex(origin + ahead * front + s * across, across, front, kind),
        vertex(origin + ahead * front - s * across, -across, front, kind),
    };
    for (FoamVertex& c : corners) {
        std::copy(std::begin(shape), std::end(shape), c.shape);
        c.strength[0] = strength;
    }
    quad(corners, out);
}

// One cross-section of the trail where a point of it lies. The churn and each arm get a strip of
// their own, so that the wide water between them costs no drawing.
struct Section {
    Vec2 centre{0.0f};
    Vec2 side{0.0f};
    float travelled = 0.0f;
    float churnExtent = 0.0f;  // half the churn's strip
    float armInner = 0.0f;     // the arms' strips, from the middle of the path
    float armOuter = 0.0f;
    float shape[3] = {0.0f, 0.0f, 0.0f};
    float strength[2] = {0.0f, 0.0f};
};

Section section(const Wake& wake, const WakePoint& p, Vec2 direction, double now) {
    const float age = std::max(0.0f, static_cast<float>(now - p.time));
    const float fresh = std::clamp(1.0f - age / std::max(wake.lifetime, 1e-3f), 0.0f, 1.0f);
    const float speed =
        wake.fullSpeed > 0.0f ? std::clamp(p.speed / wake.fullSpeed, 0.0f, 1.0f) : 0.0f;
    const float halfBeam = 0.5f * wake.width;
    Section s;
    s.centre = p.position;
    s.side = side(direction);
    s.travelled = p.travelled;
    const float churn = halfBeam * (0.6f + 0.4f * speed) + kChurnSpread * age;
    // The arms start where the bow wave leaves the hull and spread at their fixed angle.
    const float arms = halfBeam + kArmSpread * (0.6f * wake.length() + p.speed * age);
    const float armWidth = 0.25f + 0.03f * arms;
    s.shape[0] = churn;
    s.shape[1] = arms;
    s.shape[2] = armWidth;
    // The churn fades slowly and breaks up; the arms are sharper and go sooner, and a hull going
    // astern pushes its churn ahead of it with no arms to speak of.
    s.strength[0] =
        wake.intensity * std::pow(speed, 0.7f) * std::pow(fresh, 1.5f) * (p.astern ? 0.6f : 1.0f);
    s.strength[1] =
        wake.intensity * 0.7f * std::pow(speed, 1.5f) * fresh * fresh * (p.astern ? 0.0f : 1.0f);
    s.churnExtent = 1.8f * churn;
    s.armInner = std::max(0.0f, arms - 2.2f * armWidth);
    s.armOuter = arms + 2.2f * armWidth;
    return s;
}

// The part of the trail between two sections from `across` metres `from` to `to` at each.
void strip(const Section& a, const Section& b, float fromA, float toA, float fromB, float toB,
           std::vector<FoamVertex>& out) {
    FoamVertex corners[4] = {
        vertex(a.centre + a.side * fromA, fromA, a.travelled, FoamKind::Trail),
        vertex(a.centre + a.side * toA, toA, a.travelled, FoamKind::Trail),
        vertex(b.centre + b.side * toB, toB, b.travelled, FoamKind::Trail),
        vertex(b.centre + b.side * fromB, fromB, b.travelled, FoamKind::Trail),
    };
    for (int k = 0; k < 4; ++k) {
        const Section& at = k < 2 ? a : b;
        std::copy(std::begin(at.shape), std::end(at.shape), corners[k].shape);
        std::copy(std::begin(at.strength), std::end(at.strength), corners[k].strength);
    }
    quad(corners, out);
}

void appendTrail(const Wake& wake, double now, std::vector<FoamVertex>& out) {
    const WakeTrail& trail = wake.trail();
    std::vector<WakePoint> points;
    points.reserve(static_cast<size_t>(trail.size()) + 1);
    for (int i = 0; i < trail.size(); ++i)
        points.push_back(trail.point(i));
    // The live end at the stern, so that the foam reaches the hull between two points.
    if (!points.empty() && glm::distance(points.back().position, trail.head()) > 0.05f)
        points.push_back(
            {trail.head(), now, trail.speed(), true, trail.astern(), trail.headTravelled()});
    if (points.size() < 2)
        return;

    std::vector<Section> sections;
    sections.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Along the trail through the neighbours of the same run, so that the quads of a bend
        // meet at a common edge.
        const size_t before = i > 0 && points[i].joined ? i - 1 : i;
        const size_t after = i + 1 < points.size() && points[i + 1].joined ? i + 1 : i;
        Vec2 d = points[after].position - points[before].position;
        d = glm::length(d) > 1e-4f ? glm::normalize(d) : trail.heading();
        sections.push_back(section(wake, points[i], d, now));
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (!points[i].joined)
            continue;
        const Section& a = sections[i - 1];
        const Section& b = sections[i];
        if (a.strength[0] > 0.0f || b.strength[0] > 0.0f)
            strip(a, b, -a.churnExtent, a.churnExtent, -b.churnExtent, b.churnExtent, out);
        if (a.strength[1] > 0.0f || b.strength[1] > 0.0f) {
            strip(a, b, a.armInner, a.armOuter, b.armInner, b.armOuter, out);
            strip(a, b, -a.armOuter, -a.armInner, -b.armOuter, -b.armInner, out);
        }
    }
}

}  // namespace

void appendWakeFoam(const Wake& wake, bool shadows, Vec3 towardSun, std::vector<FoamVertex>& out) {
    const WakeTrail& trail = wake.trail();
    if (!trail.started())
        return;
    appendTrail(wake, trail.time(), out);

    const Vec2 ahead = trail.heading();
    const float halfBeam = 0.5f * wake.width;
    const float length = wake.length();
    const float full = std::max(wake.fullSpeed, 1e-3f);
    const Vec2 bow = trail.position() + ahead * wake.bowOffset;
    const Vec2 stern = trail.position() + ahead * wake.sternOffset;

    const float ahead01 = trail.forwardSpeed() / full;
    const float bowWave = wake.intensity * std::clamp((ahead01 - 0.1f) / 0.7f, 0.0f, 1.0f);
    if (bowWave > 0.0f) {
        const float shape[3] = {halfBeam, length, 0.0f};
        const float reach = 0.6f * length;
        // "along" counts back from the bow: the quad runs from a little ahead of it.
        hullQuad(bow, -ahead, halfBeam + 1.5f + 0.3f * reach, -2.0f, reach, FoamKind::BowWave,
                 shape, bowWave, out);
    }

    const float wash =
        wake.intensity * std::clamp(-trail.forwardSpeed() / (0.25f * full), 0.0f, 1.0f);
    if (wash > 0.0f) {
        const float reach = 0.7f * length;
        const float shape[3] = {halfBeam, reach, 0.0f};
        hullQuad(stern, ahead, 2.5f * halfBeam, -3.0f, reach, FoamKind::Wash, shape, wash, out);
    }

    if (shadows && towardSun.y > 0.0f) {
        Vec2 slide =
            -Vec2(towardSun.x, towardSun.z) * (kShadowHeight / std::max(towardSun.y, 0.2f));
        if (glm::length(slide) > kShadowSlide)
            slide = glm::normalize(slide) * kShadowSlide;
        const Vec2 middle =
            trail.position() + ahead * (0.5f * (wake.sternOffset + wake.bowOffset)) + slide;
        const float halfLength = 0.5f * length;
        const float shape[3] = {halfBeam, halfLength, 0.0f};
        hullQuad(middle, ahead, 1.6f * halfBeam, -1.3f * halfLength, 1.3f * halfLength,
                 FoamKind::Shadow, shape, kShadowDarkness, out);
    }
}

}  // namespace sw::gl
