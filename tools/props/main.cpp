// seaward_props <folder>: writes the models of the course's pieces into <folder> as .glb files.
#include <cstdio>
#include <string>

#include "props/props.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: seaward_props <output-folder>\n");
        return 2;
    }
    std::string error;
    if (!props::writeProps(argv[1], error)) {
        std::fprintf(stderr, "seaward_props: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
