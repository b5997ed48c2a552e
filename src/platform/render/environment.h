// The light and air of a scene: where the sun stands and its colour, the light from the sky, the
// sky's colours, the fog and the clouds. A scene sets them by placing an Environment on any
// object; the renderer draws with the most recently enabled one of the scene. Without one the
// scene keeps the renderer's own sunny defaults and takes its sky from each camera's background
// colour (the colour overhead; the horizon a paler haze of it), with no clouds. An Environment
// wins over every camera's background colour. It is plain data and runs headless.
//
// Scene data example (every field optional; the defaults are the look of a scene without one):
//   { "type": "Environment", "sunElevation": 6, "sunAzimuth": 10, "sunColor": "#FF8A3D",
//     "sunIntensity": 0.8, "ambient": 0.45, "zenithColor": "#1F2A4D", "horizonColor": "#E0875A",
//     "fogDensity": 0.0025, "cloudCover": 0.35, "cloudColor": "#C98A7A" }
// "ambient" is either a number from 0 to 1, how strongly the sky lights what the sun does not
// (that light taking the horizon colour, as the haze it comes from), or a colour, used as it is.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sw {

class Engine;

// The light of the sky on everything: a strength in the horizon's colour, or a colour of its own.
struct AmbientLight {
    float strength = 0.68f;
    bool ownColor = false;
    Vec3 color{0.0f};  // read only when ownColor
};

// What the passes light and colour the scene with.
struct SceneLighting {
    Vec3 towardSun = glm::normalize(Vec3(-0.7f, 0.5f, -0.2f));
    Vec3 sunColor{1.0f, 0.95f, 0.85f};  // times its intensity
    Vec3 ambient{0.38f, 0.42f, 0.48f};
    // Fog grows as 1 − exp(−density · distance) and is complete at the camera's far clipping
    // distance, so that nothing pops out of view there; its colour is the sky's at the horizon.
    float fogDensity = 0.0018f;
};

struct SkyColors {
    Vec3 zenith{0.19f, 0.30f, 0.47f};
    Vec3 horizon{0.5585f, 0.63f, 0.7285f};  // also the fog's colour
    float cloudCover = 0.0f;                // 0 clear … 1 overcast
    Vec3 cloudColor{0.94f, 0.95f, 0.97f};
};

// The light and the sky together, with what follows from them for the passes.
struct SceneLook {
    SceneLighting lighting;
    SkyColors sky;
    // How bright the sea's own colour shows, per channel, as a share of the default light's.
    Vec3 seaLight{1.0f};
    // The wide glow around a low sun, 0 (sun high) … 1 (on the horizon).
    float sunGlow = 0.0f;
};

class Environment : public Component {
public:
    // Authored. Values outside their range are brought to its nearest end, with a log line, when
    // the component wakes: the elevation to −90 … 90, the intensity, ambient strength and fog
    // density to 0 or more (ambient strength at most 1), the cloud cover to 0 … 1.
    float sunElevation = 34.45f;  // degrees above the horizon
    float sunAzimuth = 254.05f;   // degrees, compass: 0 toward +z, 90 toward +x
    Vec4 sunColor{1.0f, 0.95f, 0.85f, 1.0f};
    float sunIntensity = 1.0f;
    AmbientLight ambient;
    Vec4 zenithColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 horizonColor{0.5585f, 0.63f, 0.7285f, 1.0f};
    float fogDensity = 0.0018f;  // per metre
    float cloudCover = 0.0f;
    Vec4 cloudColor{0.94f, 0.95f, 0.97f, 1.0f};

    // The most recently enabled Environment on an active object of `engine`'s scene, or null.
    // Kept up to date as they come and go, so that the renderer never searches the scene.
    static const Environment* current(const Engine& engine);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

// The unit vector toward a sun at `elevation` degrees above the horizon and `azimuth` degrees on
// the compass.
Vec3 towardSun(float elevation, float azimuth);

// What the renderer draws with. With an Environment: its values (kept in range). Without one:
// `fallback` for the light and the sky from the camera's `background` colour.
SceneLook sceneLook(const Environment* environment, const SceneLighting& fallback, Vec3 background);

}  // namespace sw
