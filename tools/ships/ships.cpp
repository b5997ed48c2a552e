// The list of ships and writing their files.
#include "ships.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "glb.h"

namespace ships {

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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    for (const ShipModel& ship : buildShips()) {
        const std::filesystem::path file = std::filesystem::path(folder) / (ship.name + ".glb");
        const std::vector<uint8_t> bytes = glbBytes(ship.mesh, ship.name);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace ships
