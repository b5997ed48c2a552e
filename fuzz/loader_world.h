// What the scene and template fuzz targets load against: one engine over the shipped assets with
// every component type registered and every shipped template read, made once per process, so
// that each input finds the same templates ready.
#pragma once

#include "platform/core/engine.h"

namespace fuzz {

// `extraRoot`, when given on the first call, is searched before the shipped assets.
sw::Engine& loaderWorld(const std::filesystem::path& extraRoot = {});

}  // namespace fuzz
