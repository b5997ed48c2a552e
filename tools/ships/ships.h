// The six ships of the game, each built from its lines and its type's superstructure, named
// after the scene templates they are drawn for (Ship0 … Ship5).
#pragma once

#include <string>
#include <vector>

#include "mesh.h"

namespace ships {

Mesh buildTug();          // Ship0
Mesh buildPilotLaunch();  // Ship1
Mesh buildPatrolBoat();   // Ship2
Mesh buildFerry();        // Ship3
Mesh buildCoaster();      // Ship4
Mesh buildFireboat();     // Ship5

struct ShipModel {
    std::string name;
    Mesh mesh;
};

std::vector<ShipModel> buildShips();

// Writes <folder>/<name>.glb for every ship, making the folder if needed; false with `error`
// naming the file when one cannot be written.
bool writeShips(const std::string& folder, std::string& error);

}  // namespace ships
