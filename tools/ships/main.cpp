// seaward_ships <folder>: writes the six ship models of the game into <folder> as .glb files.
#include <cstdio>
#include <string>

#include "ships.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: seaward_ships <output-folder>\n");
        return 2;
    }
    std::string error;
    if (!ships::writeShips(argv[1], error)) {
        std::fprintf(stderr, "seaward_ships: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
