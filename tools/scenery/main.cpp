// seaward_scenery <folder>: writes the scenery models of the game's places into <folder> as .glb
// files.
#include <cstdio>
#include <string>

#include "models.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: seaward_scenery <output-folder>\n");
        return 2;
    }
    std::string error;
    if (!scenery::writeModels(argv[1], error)) {
        std::fprintf(stderr, "seaward_scenery: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
