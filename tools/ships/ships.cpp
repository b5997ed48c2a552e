// The list of ships and writing their files.
#include "ships.h"

#include "glb.h"

namespace ships {

// Each call builds all the meshes afresh. The name beside a mesh is passed on for its file, so a
// name must stay paired with its builder.
std::vector<ShipModel> buildShips() {
    std::vector<ShipModel> out;
    out.push_back({"Ship0", buildTug()});
    out.push_back({"Ship1", buildPilotLaunch()});
    out.push_back({"Ship2", buildPatrolBoat()});
    out.push_back({"Ship3", buildFerry()});
    out.push_back({"Ship4", buildCoaster()});
    out.push_back({"Ship5", buildFireboat()});
    return out;
}

bool writeShips(const std::string& folder, std::string& error) {
    for (const ShipModel& ship : buildShips()) {
        // The first failure ends the run; ships written before it are not removed here.
        if (!writeGlb(folder, ship.name, ship.mesh, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace ships
