// The list of props and writing their files.
#include "props/props.h"

#include "ships/glb.h"

namespace props {

// Every mesh is built and held in memory before writeProps writes the first file, and the order
// here is the order of writing.
std::vector<PropModel> buildProps() {
    std::vector<PropModel> out;
    out.push_back({"CheckpointGate", buildCheckpointGate()});
    out.push_back({"SaveBeacon", buildSaveBeacon()});
    // Gives Rock0 to Rock2. buildRock takes its variant modulo 3, so a fourth pass would only
    // repeat Rock0's shape as Rock3.
    for (int variant = 0; variant < 3; ++variant) {
        out.push_back({"Rock" + std::to_string(variant), buildRock(variant)});
    }
    out.push_back({"SeaMine", buildSeaMine()});
    out.push_back({"FuelMine", buildFuelMine()});
    out.push_back({"Pontoon", buildPontoon()});
    out.push_back({"BerthMarking", buildBerthMarking()});
    out.push_back({"BridgeTower", buildBridgeTower()});
    // The number in the name is the length in metres, matched by hand; 30 spans x from -15 to 15.
    out.push_back({"BridgeLeaf30", buildBridgeLeaf(30.0f)});
    out.push_back({"BridgeLeaf15", buildBridgeLeaf(15.0f)});
    out.push_back({"ChannelBuoy", buildChannelBuoy()});
    out.push_back({"GuideArrow", buildGuideArrow()});
    return out;
}

bool writeProps(const std::string& folder, std::string& error) {
    for (const PropModel& prop : buildProps()) {
        // The first failure ends the run with the error from writeGlb; nothing here removes files
        // already written.
        if (!ships::writeGlb(folder, prop.name, prop.mesh, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace props
