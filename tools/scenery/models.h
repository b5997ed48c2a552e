// The scenery models of the game's places, each built from code and named after the scene
// template that draws it. Frames: metres, y up from still water.
//   Coast and quay strips: x along the shore (−48 … 48), z inland from the water's edge at 0,
//     so that a row of them placed 88 m apart along a coastline overlaps and joins.
//   Buildings and cranes: standing on y = 0 of their own, their sea side toward −z.
//   Islands, the lighthouse and the platform: centred on the origin, still water at y = 0.
#pragma once

#include <string>
#include <vector>

#include "ships/mesh.h"

namespace scenery {

// Each coast strip runs on 96 m of shore and goes 120 m inland.
constexpr float kStripHalfLength = 48.0f;
constexpr float kStripDepth = 120.0f;
// The quay's top and where its apron ends inland (buildings stand on it up to there).
constexpr float kQuayTop = 2.2f;
constexpr float kApronDepth = 60.0f;

ships::Mesh buildCoast(int variant);  // 1: sandy beaches and pines; 2: rocky shore, broadleaf
ships::Mesh buildQuay();
ships::Mesh buildWarehouse(int variant);  // 1 … 3
ships::Mesh buildCrane();
ships::Mesh buildIsland(int variant);  // 1 … 4
ships::Mesh buildLighthouse();
ships::Mesh buildPlatform();

struct Model {
    std::string name;
    ships::Mesh mesh;
};

std::vector<Model> buildModels();

// Writes <folder>/<name>.glb for every model, making the folder if needed; false with `error`
// naming the file when one cannot be written.
bool writeModels(const std::string& folder, std::string& error);

}  // namespace scenery
