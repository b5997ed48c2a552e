/*
 * Keeps a list of the enabled environments and turns one of them, or a fallback, into the light
 * and sky values to draw with. Waking brings authored values into range; enabling and disabling
 * maintain the shared list, which the lookup searches for the given engine. The conversion clamps
 * for itself and then derives the sea light from the finished lighting, so that step has to come
 * last.
 */
#include "platform/render/environment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace sw {

namespace {

constexpr float kRadians = 0.017453292519943295f;
constexpr float kUnbounded = std::numeric_limits<float>::max();
// Below this elevation, in degrees, a low sun spreads a wide glow over the sky around it.
constexpr float kGlowElevation = 20.0f;

std::vector<Environment*>& liveEnvironments() {
    static std::vector<Environment*> list;
    return list;
}

void keepWithin(float& value, float low, float high, const char* field, const std::string& object) {
    if (value >= low && value <= high)
        return;
    const float kept = std::clamp(value, low, high);
    Log::line("Environment \"" + object + "\": " + field + " " + std::to_string(value) +
              " is out of range; using " + std::to_string(kept));
    value = kept;
}

// What lights the sea's surface from above: the sky, and the sun by its height.
Vec3 lightOnWater(const SceneLighting& l) {
    // A sun below the horizon has a negative y; it counts as 0 and takes nothing from the ambient
    // light.
    return l.ambient + l.sunColor * std::max(l.towardSun.y, 0.0f);
}

Vec3 rgb(Vec4 c) {
    return {c.r, c.g, c.b};
}

}  // namespace

const Environment* Environment::current(const Engine& engine) {
    // The list is shared by all engines and runs in order of enabling, so the search starts at the
    // back and skips entries of other engines.
    const std::vector<Environment*>& live = liveEnvironments();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->object().engine() == &engine)
            return *it;
    return nullptr;
}

void Environment::awake() {
    keepWithin(sunElevation, -90.0f, 90.0f, "sunElevation", name());
    keepWithin(sunIntensity, 0.0f, kUnbounded, "sunIntensity", name());
    keepWithin(ambient.strength, 0.0f, 1.0f, "ambient", name());
    keepWithin(fogDensity, 0.0f, kUnbounded, "fogDensity", name());
    keepWithin(cloudCover, 0.0f, 1.0f, "cloudCover", name());
}

void Environment::onEnable() {
    liveEnvironments().push_back(this);
}

void Environment::onDisable() {
    // When the newest entry goes, the one enabled before it becomes current again.
    std::erase(liveEnvironments(), this);
}

Vec3 towardSun(float elevation, float azimuth) {
    const float e = elevation * kRadians, a = azimuth * kRadians;
    // Elevation 0 and azimuth 90 give (1, 0, 0); elevation 90 gives straight up at any azimuth.
    return {std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}

SceneLook sceneLook(const Environment* environment, const SceneLighting& fallback,
                    Vec3 background) {
    SceneLook look;
    if (!environment) {
        look.lighting = fallback;
        look.sky.zenith = background;
        // A red of 0.19 becomes 0.19 · 0.45 + 0.86 · 0.55 = 0.5585, the default horizon's red.
        look.sky.horizon = glm::mix(background, Vec3(0.86f, 0.90f, 0.94f), 0.55f);
    } else {
        const Environment& e = *environment;
        // Code may have changed the values since the component woke.
        const float elevation = std::clamp(e.sunElevation, -90.0f, 90.0f);
        SkyColors& sky = look.sky;
        sky.zenith = rgb(e.zenithColor);
        sky.horizon = rgb(e.horizonColor);
        sky.cloudCover = std::clamp(e.cloudCover, 0.0f, 1.0f);
        sky.cloudColor = rgb(e.cloudColor);
        SceneLighting& l = look.lighting;
        l.towardSun = towardSun(elevation, e.sunAzimuth);
        l.sunColor = rgb(e.sunColor) * std::max(e.sunIntensity, 0.0f);
        l.ambient = e.ambient.ownColor ? e.ambient.color
                                       : sky.horizon * std::clamp(e.ambient.strength, 0.0f, 1.0f);
        l.fogDensity = std::max(e.fogDensity, 0.0f);
        // An elevation of 5 gives 0.75, 20 or more gives 0, and a sun at or below the horizon
        // gives 1.
        look.sunGlow = 1.0f - std::clamp(elevation / kGlowElevation, 0.0f, 1.0f);
    }
    const Vec3 ordinary = lightOnWater(SceneLighting{});
    look.seaLight = glm::clamp(lightOnWater(look.lighting) / ordinary, Vec3(0.0f), Vec3(1.5f));
    return look;
}

}  // namespace sw
