// Materials the props share. Marks that a player must tell apart carry a little light of their
// own, so they still read in haze and at dusk.
#pragma once

#include "ships/palette.h"

namespace props {

using ships::Material;
using ships::paint;
using ships::rgb;

inline Material glowing(const char* name, uint32_t hex, uint32_t glow, float roughness = 0.6f) {
    return Material{name, rgb(hex), rgb(glow), roughness, 0.0f};
}

// Checkpoints: orange and white.
inline const Material kGateOrange = glowing("GateOrange", 0xFF6A3C, 0x602010);
inline const Material kGateWhite = glowing("GateWhite", 0xF4F4EE, 0x303030);
// Save points: green and white.
inline const Material kBeaconGreen = glowing("BeaconGreen", 0x2EC27E, 0x0E4A2C);
inline const Material kBeaconWhite = glowing("BeaconWhite", 0xF2F4F0, 0x282828);
// The berth's marks: signal yellow and the blue of a parking sign.
inline const Material kBerthYellow = glowing("BerthYellow", 0xF2C81E, 0x504010);
inline const Material kSignBlue = glowing("SignBlue", 0x1E5AB4, 0x0A2448);
inline const Material kSignWhite = glowing("SignWhite", 0xFFFFFF, 0x707070);

inline const Material kConcrete = paint("Concrete", 0x9A968E, 0.95f);
inline const Material kDarkConcrete = paint("DarkConcrete", 0x6A675F, 0.95f);
inline const Material kTimber = paint("Timber", 0x8A6A48, 0.9f);
inline const Material kTimberDark = paint("TimberDark", 0x6E5238, 0.9f);
inline const Material kBridgeRed = paint("BridgeRed", 0xB04030, 0.6f);
inline const Material kAsphalt = paint("Asphalt", 0x3A3A3C, 0.95f);
inline const Material kRoadWhite = paint("RoadWhite", 0xE8E8E0, 0.8f);
inline const Material kRoof = paint("Roof", 0x4A5A6A, 0.7f);
inline const Material kWarmLamp{"WarmLamp", rgb(0xFFE8B0), rgb(0xFFD890), 0.3f, 0.0f};
inline const Material kRedLamp{"RedLamp", rgb(0xFF3020), rgb(0xC01000), 0.3f, 0.0f};
inline const Material kYellowLamp{"YellowLamp", rgb(0xFFD23C), rgb(0xC09010), 0.3f, 0.0f};

}  // namespace props
