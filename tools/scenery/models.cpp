// The list of scenery models and writing their files.
#include "models.h"
#include "ships/glb.h"

namespace scenery {

// Builds each mesh of the set and pairs it with its file name; writeModels holds the whole list in
// memory before it writes the first file.
std::vector<Model> buildModels() {
    std::vector<Model> out;
    out.push_back({"Coast1", buildCoast(1)});
    out.push_back({"Coast2", buildCoast(2)});
    out.push_back({"Quay", buildQuay()});
    out.push_back({"Warehouse1", buildWarehouse(1)});
    out.push_back({"Warehouse2", buildWarehouse(2)});
    out.push_back({"Warehouse3", buildWarehouse(3)});
    out.push_back({"Crane", buildCrane()});
    out.push_back({"Island1", buildIsland(1)});
    out.push_back({"Island2", buildIsland(2)});
    out.push_back({"Island3", buildIsland(3)});
    // 4 has no case of its own in buildIsland and takes the default one.
    out.push_back({"Island4", buildIsland(4)});
    out.push_back({"Lighthouse", buildLighthouse()});
    out.push_back({"Platform", buildPlatform()});
    return out;
}

bool writeModels(const std::string& folder, std::string& error) {
    for (const Model& model : buildModels()) {
        // Ends at the first failure; files of models earlier in the list are already written.
        if (!ships::writeGlb(folder, model.name, model.mesh, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace scenery
