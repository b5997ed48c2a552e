// The two mines. The sea mine is the horned black sphere every sailor knows, riding half out of
// the water on its mooring chain with a red lamp on top. The fuel mine is a fuel drum rigged to
// go up: yellow with black hazard stripes round its middle and a detonator on its lid. Both stay
// inside their templates' colliders, apart from the horns' tips.
#include <cmath>

#include <glm/geometric.hpp>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

namespace {

constexpr float kPi = 3.14159265358979f;

const Material kMineShell{"MineShell", ships::rgb(0x262626), vec3{0.0f}, 0.55f, 0.4f};
const Material kRust = paint("Rust", 0x6A3A22, 0.9f);
const Material kHorn{"Horn", ships::rgb(0x8C8A80), vec3{0.0f}, 0.4f, 0.6f};
const Material kDrumYellow = paint("DrumYellow", 0xE0B020, 0.6f);
const Material kStripeBlack = paint("StripeBlack", 0x1A1A1A, 0.7f);
const Material kDrumRed = paint("DrumRed", 0xC02818, 0.6f);

vec3 direction(float azimuth, float elevation) {
    const float a = azimuth * kPi / 180.0f, e = elevation * kPi / 180.0f;
    return {std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
}

// A contact horn standing out of a surface at `foot` along `along`.
void horn(Mesh& mesh, int part, vec3 foot, vec3 along, float length) {
    ships::cylinder(mesh, part, foot, along, length * 0.6f, 0.09f, 0.09f, 6, false);
    ships::cylinder(mesh, part, foot + along * (length * 0.6f), along, length * 0.4f, 0.09f, 0.04f,
                    6);
}

}  // namespace

Mesh buildSeaMine() {
    Mesh mesh;
    const int shell = mesh.part(kMineShell);
    const int rust = mesh.part(kRust);
    const int hornPart = mesh.part(kHorn);
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kRedLamp);
    const vec3 centre{0.0f, 0.3f, 0.0f};
    constexpr float radius = 1.0f;
    ships::sphere(mesh, shell, centre, radius, 14, 9);
    ring(mesh, rust, centre, {0.0f, 1.0f, 0.0f}, radius, 0.06f, 20, 4);
    // Five horns round the upper half, three lower down, offset so none hides another.
    for (int i = 0; i < 5; ++i) {
        const vec3 d = direction(72.0f * static_cast<float>(i) + 18.0f, 38.0f);
        horn(mesh, hornPart, centre + d * (radius * 0.95f), d, 0.45f);
    }
    for (int i = 0; i < 3; ++i) {
        const vec3 d = direction(120.0f * static_cast<float>(i) + 54.0f, -8.0f);
        horn(mesh, hornPart, centre + d * (radius * 0.95f), d, 0.42f);
    }
    // The lamp on a short stalk at the crown.
    ships::cylinder(mesh, steel, centre + vec3{0.0f, radius * 0.97f, 0.0f}, {0.0f, 1.0f, 0.0f},
                    0.2f, 0.1f, 0.08f, 6);
    ships::sphere(mesh, lamp, centre + vec3{0.0f, radius + 0.27f, 0.0f}, 0.14f, 8, 4);
    // The mooring chain, link by link, down into the dark.
    for (int k = 0; k < 6; ++k) {
        const vec3 at = centre + vec3{0.0f, -radius - 0.12f - 0.26f * static_cast<float>(k), 0.0f};
        const vec3 axis = k % 2 == 0 ? vec3{1.0f, 0.0f, 0.0f} : vec3{0.0f, 0.0f, 1.0f};
        ring(mesh, rust, at, axis, 0.14f, 0.035f, 8, 3);
    }
    return mesh;
}

Mesh buildFuelMine() {
    Mesh mesh;
    const int yellow = mesh.part(kDrumYellow);
    const int black = mesh.part(kStripeBlack);
    const int red = mesh.part(kDrumRed);
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kRedLamp);
    const vec3 up{0.0f, 1.0f, 0.0f};
    constexpr float radius = 1.0f;
    constexpr float bottom = -1.0f, top = 1.8f;
    constexpr float stripeLow = 0.15f, stripeHigh = 0.95f;
    ships::cylinder(mesh, yellow, {0.0f, bottom, 0.0f}, up, stripeLow - bottom, radius, radius, 24);
    // The hazard band: stripes slanting round the drum, each cell's top edge a little further
    // round than its bottom edge.
    constexpr int segments = 24;
    constexpr float slant = 2.0f * kPi * 1.5f / segments;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2.0f * kPi * static_cast<float>(s) / segments;
        const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / segments;
        auto around = [&](float angle) { return vec3{std::cos(angle), 0.0f, std::sin(angle)}; };
        const vec3 n0 = around(a0), n1 = around(a1);
        const vec3 n2 = around(a1 + slant), n3 = around(a0 + slant);
        const vec3 a = n0 * radius + vec3{0.0f, stripeLow, 0.0f};
        const vec3 b = n1 * radius + vec3{0.0f, stripeLow, 0.0f};
        const vec3 c = n2 * radius + vec3{0.0f, stripeHigh, 0.0f};
        const vec3 d = n3 * radius + vec3{0.0f, stripeHigh, 0.0f};
        const int part = (s / 2) % 2 == 0 ? black : yellow;
        if (glm::dot(glm::cross(b - a, c - a), n0 + n1) < 0.0f) {
            mesh.triangle(part, a, c, b, n0, n2, n1);
            mesh.triangle(part, a, d, c, n0, n3, n2);
        } else {
            mesh.triangle(part, a, b, c, n0, n1, n2);
            mesh.triangle(part, a, c, d, n0, n2, n3);
        }
    }
    ships::cylinder(mesh, yellow, {0.0f, stripeHigh, 0.0f}, up, 0.3f, radius, radius, 24, false);
    ships::cylinder(mesh, red, {0.0f, stripeHigh + 0.3f, 0.0f}, up, 0.2f, radius, radius, 24,
                    false);
    ships::cylinder(mesh, yellow, {0.0f, stripeHigh + 0.5f, 0.0f}, up, top - stripeHigh - 0.5f,
                    radius, radius, 24);
    // Rolling hoops and the lid's rim.
    for (float y : {-0.45f, 1.6f}) {
        ring(mesh, steel, {0.0f, y, 0.0f}, up, radius + 0.02f, 0.05f, 24, 4);
    }
    ring(mesh, steel, {0.0f, top, 0.0f}, up, radius - 0.04f, 0.05f, 24, 4);
    // The detonator: a box on the lid with a red lamp and three contact horns.
    ships::box(mesh, steel, {-0.3f, top, -0.25f}, {0.3f, top + 0.3f, 0.25f});
    ships::sphere(mesh, lamp, {0.0f, top + 0.42f, 0.0f}, 0.13f, 8, 4);
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / 3.0f + 0.5f;
        const vec3 foot{0.6f * std::cos(a), top, 0.6f * std::sin(a)};
        horn(mesh, steel, foot, glm::normalize(vec3{std::cos(a) * 0.3f, 1.0f, std::sin(a) * 0.3f}),
             0.35f);
    }
    return mesh;
}

}  // namespace props
