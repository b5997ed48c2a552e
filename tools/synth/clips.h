// The table of clips the synthesiser makes (every sound cue, plus one engine loop per ship) and
// writing them as WAV files.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace synth {

struct Clip {
    std::string name;  // the file is <name>.wav
    bool loop = false;
    sw::WavData wav;
};

// Every clip, rendered; the same samples on every run.
std::vector<Clip> synthesiseAll();

// Writes every clip into `folder` (made if missing). Each file is written beside its final name
// and then renamed, so an interrupted run never leaves a half-written clip in place.
bool writeClips(const std::string& folder, std::string& error);

}  // namespace synth
