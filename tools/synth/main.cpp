// seaward_synth <folder>: writes every sound clip of the game into <folder> as WAV files.
#include <cstdio>
#include <string>

#include "clips.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: seaward_synth <output-folder>\n");
        return 2;
    }
    std::string error;
    if (!synth::writeClips(argv[1], error)) {
        std::fprintf(stderr, "seaward_synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
