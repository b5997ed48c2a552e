// The berth at the end of a level: the pontoon the ship moors against, and the floats that mark
// the parking area beside it. The area's mark is a chain of floats riding high on the water, a
// solid thing the waves wash round, never a painted sheet that they would tear; with the blue
// parking sign at its head it reads as the place to stop in any colour vision.
#include <glm/geometric.hpp>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

namespace {

// The pontoon: its template collider's 6 × 30 m box, deck at 0.85 m.
constexpr float kHalfWidth = 2.8f;
constexpr float kHalfLength = 15.0f;
constexpr float kDeck = 0.85f;

// The parking area, in the berth's own frame: 16 m wide and 24 long, the pontoon along +x.
constexpr float kAreaHalfWidth = 8.0f;
constexpr float kAreaHalfLength = 12.0f;
constexpr float kPontoonFace = 9.0f;

const Material kRopeBlack = paint("Rope", 0x202020, 0.9f);

void parkingSign(Mesh& mesh, vec3 foot) {
    const int steel = mesh.part(ships::kDarkSteel);
    const int blue = mesh.part(kSignBlue);
    const int white = mesh.part(kSignWhite);
    ships::cylinder(mesh, steel, foot, {0.0f, 1.0f, 0.0f}, 4.6f, 0.08f, 0.08f, 6);
    // The board hangs in front of its post, facing the ship coming in (−z); its back is steel.
    const float half = 1.0f, low = foot.y + 2.8f, face = foot.z - 0.2f;
    ships::box(mesh, steel, {foot.x - half, low, face + 0.02f},
               {foot.x + half, low + 2.0f * half, foot.z - 0.08f});
    ships::outwardQuad(mesh, blue, {foot.x - half, low, face}, {foot.x + half, low, face},
                       {foot.x + half, low + 2.0f * half, face},
                       {foot.x - half, low + 2.0f * half, face}, foot + vec3{0.0f, 3.8f, 1.0f});
    ships::letters(mesh, white, "P", {foot.x - 0.45f, low + 0.25f, face - 0.005f},
                   {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 1.5f, {0.0f, 0.0f, -1.0f});
}

void lampPost(Mesh& mesh, vec3 foot, float armToward) {
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kWarmLamp);
    ships::cylinder(mesh, steel, foot, {0.0f, 1.0f, 0.0f}, 4.0f, 0.08f, 0.06f, 6);
    const vec3 head = foot + vec3{armToward * 0.8f, 4.0f, 0.0f};
    ships::cylinder(mesh, steel, foot + vec3{0.0f, 3.95f, 0.0f}, {armToward, 0.0f, 0.0f}, 0.8f,
                    0.04f, 0.04f, 4, false);
    ships::box(mesh, steel, head + vec3{-0.25f, -0.05f, -0.18f}, head + vec3{0.25f, 0.12f, 0.18f});
    ships::box(mesh, lamp, head + vec3{-0.2f, -0.15f, -0.14f}, head + vec3{0.2f, -0.05f, 0.14f});
}

// A row of floats from `from` to `to` on a line, threaded on a rope.
void floatLine(Mesh& mesh, vec3 from, vec3 to, float length, float radius) {
    const int yellow = mesh.part(kBerthYellow);
    const int rope = mesh.part(kRopeBlack);
    const vec3 along = to - from;
    const float total = glm::length(along);
    const vec3 unit = along / total;
    const int count = static_cast<int>(total / (length + 0.25f));
    const float step = total / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const vec3 start = from + unit * (step * static_cast<float>(i) + 0.5f * (step - length));
        ships::cylinder(mesh, yellow, start, unit, length, radius, radius, 8);
    }
    ships::cylinder(mesh, rope, from, unit, total, 0.05f, 0.05f, 4, false);
}

}  // namespace

Mesh buildPontoon() {
    Mesh mesh;
    const int concrete = mesh.part(kConcrete);
    const int dark = mesh.part(kDarkConcrete);
    const int timber = mesh.part(kTimber);
    const int seam = mesh.part(kTimberDark);
    const int steel = mesh.part(ships::kDarkSteel);
    const int rubber = mesh.part(ships::kRubber);
    const int yellow = mesh.part(kBerthYellow);
    // The floating hull, dark where the water washes it, and its timber deck.
    ships::box(mesh, dark, {-kHalfWidth, -0.5f, -kHalfLength}, {kHalfWidth, 0.3f, kHalfLength});
    ships::box(mesh, concrete, {-kHalfWidth, 0.3f, -kHalfLength}, {kHalfWidth, 0.75f, kHalfLength});
    ships::box(mesh, timber, {-kHalfWidth + 0.05f, 0.75f, -kHalfLength + 0.05f},
               {kHalfWidth - 0.05f, kDeck, kHalfLength - 0.05f});
    for (float z = -kHalfLength + 0.6f; z < kHalfLength - 0.3f; z += 0.6f) {
        ships::outwardQuad(mesh, seam, {-kHalfWidth + 0.05f, kDeck + 0.005f, z - 0.03f},
                           {kHalfWidth - 0.05f, kDeck + 0.005f, z - 0.03f},
                           {kHalfWidth - 0.05f, kDeck + 0.005f, z + 0.03f},
                           {-kHalfWidth + 0.05f, kDeck + 0.005f, z + 0.03f}, {0.0f, 0.0f, z});
    }
    // The berth side (−x): a yellow edge line, bollards and rubber fenders.
    ships::outwardQuad(mesh, yellow, {-kHalfWidth + 0.1f, kDeck + 0.01f, -kHalfLength + 0.1f},
                       {-kHalfWidth + 0.35f, kDeck + 0.01f, -kHalfLength + 0.1f},
                       {-kHalfWidth + 0.35f, kDeck + 0.01f, kHalfLength - 0.1f},
                       {-kHalfWidth + 0.1f, kDeck + 0.01f, kHalfLength - 0.1f},
                       {-kHalfWidth, 0.0f, 0.0f});
    for (float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f}) {
        ships::cylinder(mesh, steel, {-kHalfWidth + 0.6f, kDeck, z}, {0.0f, 1.0f, 0.0f}, 0.45f,
                        0.18f, 0.18f, 8, false);
        ships::cylinder(mesh, steel, {-kHalfWidth + 0.6f, kDeck + 0.45f, z}, {0.0f, 1.0f, 0.0f},
                        0.08f, 0.27f, 0.27f, 8);
    }
    for (float z = -13.5f; z <= 13.6f; z += 3.0f) {
        ships::box(mesh, rubber, {-kHalfWidth - 0.18f, -0.3f, z - 0.3f},
                   {-kHalfWidth, 0.7f, z + 0.3f});
    }
    // A railing along the far side, lamps and the parking sign at the head of the berth.
    for (float z = -kHalfLength + 0.5f; z <= kHalfLength - 0.4f; z += 2.9f) {
        ships::cylinder(mesh, steel, {kHalfWidth - 0.15f, kDeck, z}, {0.0f, 1.0f, 0.0f}, 1.0f,
                        0.04f, 0.04f, 4, false);
    }
    for (float y : {kDeck + 0.5f, kDeck + 1.0f}) {
        ships::cylinder(mesh, steel, {kHalfWidth - 0.15f, y, -kHalfLength + 0.5f},
                        {0.0f, 0.0f, 1.0f}, 2.0f * kHalfLength - 1.0f, 0.04f, 0.04f, 4, false);
    }
    lampPost(mesh, {kHalfWidth - 0.5f, kDeck, -8.0f}, -1.0f);
    lampPost(mesh, {kHalfWidth - 0.5f, kDeck, 6.0f}, -1.0f);
    parkingSign(mesh, {-kHalfWidth + 1.2f, kDeck, 12.6f});
    return mesh;
}

Mesh buildBerthMarking() {
    Mesh mesh;
    // Floats ride with their axis 0.2 m above the still water.
    constexpr float y = 0.2f, radius = 0.32f;
    const float left = -kAreaHalfWidth - 0.3f, head = kAreaHalfLength + 0.3f;
    // Open toward the way in (−z); the pontoon closes the side toward +x.
    floatLine(mesh, {left, y, -kAreaHalfLength}, {left, y, head}, 1.4f, radius);
    floatLine(mesh, {left, y, head}, {kPontoonFace - 0.3f, y, head}, 1.4f, radius);
    // A larger float at each corner of the way in, so the mouth shows from afar.
    const int yellow = mesh.part(kBerthYellow);
    const float mouth = -kAreaHalfLength - 0.5f;
    ships::sphere(mesh, yellow, {left - 0.2f, 0.25f, mouth}, 0.5f, 10, 6);
    ships::sphere(mesh, yellow, {kPontoonFace - 0.55f, 0.25f, mouth}, 0.5f, 10, 6);
    return mesh;
}

}  // namespace props
