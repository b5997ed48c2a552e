// The course's pieces, each built from code and named after the mesh asset its template draws
// ("mesh": "CheckpointGate"). Every model is in metres in the game's frame (x right, y up, z
// forward), its origin at its template object's origin, still water at y = 0.
#pragma once

#include <string>
#include <vector>

#include "ships/mesh.h"

namespace props {

ships::Mesh buildCheckpointGate();   // two spar buoys under a chequered banner, 32 m apart
ships::Mesh buildSaveBeacon();       // one beacon tower with a diamond topmark
ships::Mesh buildRock(int variant);  // 0 … 2: weathered rocks, reaching 5 m under the water
ships::Mesh buildSeaMine();          // a horned sphere on its chain
ships::Mesh buildFuelMine();         // a striped fuel drum with a detonator on top
ships::Mesh buildPontoon();          // the pier beside the berth: 6 × 30 m
ships::Mesh buildBerthMarking();     // the floats that frame the parking area
ships::Mesh buildBridgeTower();      // a bridge pillar with its tower, the channel toward +x
ships::Mesh buildBridgeLeaf(float length);  // a lifting deck, 8 m wide, centred
ships::Mesh buildChannelBuoy();             // a red can buoy with its light
ships::Mesh buildGuideArrow();              // a flat chevron pointing along +z

struct PropModel {
    std::string name;
    ships::Mesh mesh;
};

std::vector<PropModel> buildProps();

// Writes <folder>/<name>.glb for every prop, making the folder if needed; false with `error`
// naming the file when one cannot be written.
bool writeProps(const std::string& folder, std::string& error);

}  // namespace props
