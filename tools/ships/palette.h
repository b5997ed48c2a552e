// Materials the ships share: glass, rubber, metal and the three navigation lights. Each ship's
// own colours come from its scene template and are made with `paint`.
#pragma once

#include <cstdint>
#include <string>

#include "mesh.h"

namespace ships {

// A colour written as the scene files write it, 0xRRGGBB.
inline vec3 rgb(uint32_t hex) {
    return vec3{static_cast<float>((hex >> 16) & 0xFF), static_cast<float>((hex >> 8) & 0xFF),
                static_cast<float>(hex & 0xFF)} /
           255.0f;
}

inline Material paint(const std::string& name, uint32_t hex, float roughness = 0.7f) {
    return Material{name, rgb(hex), vec3{0.0f}, roughness, 0.0f};
}

// Window glass glows a little, so a wheelhouse reads as lit from inside at dusk.
inline const Material kGlass{"Glass", rgb(0x203040), rgb(0x0C1620), 0.15f, 0.0f};
inline const Material kRubber = paint("Rubber", 0x1C1C1C, 0.95f);
inline const Material kSteel{"Steel", rgb(0x9AA0A6), vec3{0.0f}, 0.45f, 0.6f};
inline const Material kDarkSteel{"DarkSteel", rgb(0x303030), vec3{0.0f}, 0.5f, 0.5f};
inline const Material kAntifouling = paint("Antifouling", 0x6E2A22, 0.9f);
inline const Material kBootTop = paint("BootTop", 0x1E1E1E, 0.8f);

// Port red, starboard green, masthead white: lit whatever the light around them.
inline const Material kPortLight{"PortLight", rgb(0xFF2A1E), rgb(0xFF1A10), 0.3f, 0.0f};
inline const Material kStarboardLight{"StarboardLight", rgb(0x2AFF5A), rgb(0x10FF40), 0.3f, 0.0f};
inline const Material kMastheadLight{"MastheadLight", rgb(0xFFFFF0), rgb(0xFFFFE8), 0.3f, 0.0f};

}  // namespace ships
