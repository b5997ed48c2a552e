// The colours of the land and of what stands on it, shared by every scenery model.
#pragma once

#include "ships/palette.h"

namespace scenery {

using ships::Material;
using ships::Mesh;
using ships::paint;
using ships::rgb;
using ships::vec3;

inline const Material kSeabed = paint("Seabed", 0x8C7A58, 0.95f);
inline const Material kSand = paint("Sand", 0xD9C79A, 0.95f);
inline const Material kGrass = paint("Grass", 0x5E7F3A, 0.95f);
inline const Material kScrub = paint("Scrub", 0x4A6632, 0.95f);
inline const Material kRock = paint("Rock", 0x77726A, 0.9f);
inline const Material kDarkRock = paint("DarkRock", 0x5A5650, 0.9f);
inline const Material kBark = paint("Bark", 0x5A4330, 0.95f);
inline const Material kPine = paint("Pine", 0x2F5232, 0.9f);
inline const Material kLeaves = paint("Leaves", 0x4E7A34, 0.9f);

inline const Material kConcrete = paint("Concrete", 0xA8A49A, 0.9f);
inline const Material kPaving = paint("Paving", 0x8E8A82, 0.9f);
inline const Material kWetStone = paint("WetStone", 0x4A4A44, 0.9f);
inline const Material kMarking = paint("Marking", 0xE8C030, 0.7f);
inline const Material kRail = ships::kDarkSteel;
inline const Material kTyre = ships::kRubber;

// Windows lit a little from inside, so that buildings read at dusk.
inline const Material kLitWindow{"LitWindow", rgb(0x3A3A30), rgb(0x302810), 0.2f, 0.0f};
// A lamp that shines in any light: the lighthouse's lantern, the platform's flare.
inline const Material kLamp{"Lamp", rgb(0xFFF2C0), rgb(0xFFE9A0), 0.2f, 0.0f};
inline const Material kFlame{"Flame", rgb(0xFF9A30), rgb(0xFF7A18), 0.3f, 0.0f};
inline const Material kRedLight{"RedLight", rgb(0xFF3020), rgb(0xE01808), 0.3f, 0.0f};

}  // namespace scenery
