// A navigational buoy: a red can with a lattice tower, a can topmark and a light. Short and
// squat, so it never passes for the tall spars of a checkpoint.
#include <cmath>

#include <glm/geometric.hpp>

#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

Mesh buildChannelBuoy() {
    Mesh mesh;
    const Material buoyRed = paint("BuoyRed", 0xC02818, 0.6f);
    const int red = mesh.part(buoyRed);
    const int white = mesh.part(kBeaconWhite);
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kYellowLamp);
    const vec3 up{0.0f, 1.0f, 0.0f};
    ships::cylinder(mesh, red, {0.0f, -0.6f, 0.0f}, up, 0.8f, 0.62f, 0.7f, 12);
    ships::cylinder(mesh, white, {0.0f, 0.2f, 0.0f}, up, 0.2f, 0.7f, 0.7f, 12, false);
    ships::cylinder(mesh, red, {0.0f, 0.4f, 0.0f}, up, 0.15f, 0.7f, 0.66f, 12);
    // Three legs leaning in to the topmark, tied by two hoops.
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0943951f * static_cast<float>(i);
        const vec3 foot{0.5f * std::cos(a), 0.55f, 0.5f * std::sin(a)};
        const vec3 head{0.16f * std::cos(a), 1.95f, 0.16f * std::sin(a)};
        ships::cylinder(mesh, red, foot, head - foot, glm::length(head - foot), 0.05f, 0.05f, 4,
                        false);
    }
    ring(mesh, red, {0.0f, 1.0f, 0.0f}, up, 0.38f, 0.03f, 10, 3);
    ring(mesh, red, {0.0f, 1.5f, 0.0f}, up, 0.27f, 0.03f, 10, 3);
    ships::cylinder(mesh, red, {0.0f, 1.95f, 0.0f}, up, 0.4f, 0.22f, 0.22f, 10);
    ships::cylinder(mesh, steel, {0.0f, 2.35f, 0.0f}, up, 0.1f, 0.06f, 0.06f, 6, false);
    ships::sphere(mesh, lamp, {0.0f, 2.55f, 0.0f}, 0.14f, 8, 4);
    return mesh;
}

}  // namespace props
