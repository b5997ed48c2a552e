// The save point's beacon: a stout green and white tower on a float, ringed by a gallery and
// topped by a large diamond. A save point stands two of them 32 m apart with nothing between,
// so its silhouette differs from a checkpoint's banner whatever colours a player sees.
#include "props/palette.h"
#include "props/props.h"
#include "props/solids.h"
#include "ships/shapes.h"

namespace props {

Mesh buildSaveBeacon() {
    Mesh mesh;
    const int green = mesh.part(kBeaconGreen);
    const int white = mesh.part(kBeaconWhite);
    const int steel = mesh.part(ships::kDarkSteel);
    const int lamp = mesh.part(kWarmLamp);
    const vec3 up{0.0f, 1.0f, 0.0f};
    // The float, green with a white belt, and the platform it carries.
    ships::cylinder(mesh, green, {0.0f, -0.9f, 0.0f}, up, 1.0f, 1.4f, 1.4f, 16);
    ships::cylinder(mesh, white, {0.0f, 0.1f, 0.0f}, up, 0.3f, 1.4f, 1.4f, 16, false);
    ships::cylinder(mesh, green, {0.0f, 0.4f, 0.0f}, up, 0.2f, 1.4f, 1.4f, 16);
    ships::cylinder(mesh, steel, {0.0f, 0.6f, 0.0f}, up, 0.12f, 1.55f, 1.55f, 16);
    // The tower in bands, a gallery round it and a railing at its head.
    bandedPost(mesh, green, white, {0.0f, 0.72f, 0.0f}, 0.55f, 5.5f, 1.1f, 12);
    ships::cylinder(mesh, steel, {0.0f, 4.0f, 0.0f}, up, 0.1f, 1.15f, 1.15f, 16);
    ring(mesh, white, {0.0f, 4.75f, 0.0f}, up, 1.1f, 0.06f, 16, 4);
    ring(mesh, white, {0.0f, 6.22f, 0.0f}, up, 0.75f, 0.05f, 12, 4);
    // The diamond topmark on a short stalk, and a lamp on its point.
    ships::cylinder(mesh, steel, {0.0f, 6.22f, 0.0f}, up, 0.5f, 0.12f, 0.12f, 6, false);
    diamond(mesh, green, {0.0f, 8.0f, 0.0f}, 1.3f, 1.5f);
    ships::sphere(mesh, lamp, {0.0f, 9.65f, 0.0f}, 0.22f, 8, 4);
    return mesh;
}

}  // namespace props
