// Fuzz target: the input is a scene file, built as a scene load builds it (objects, templates
// named from the shipped assets, references), then dropped.
#include <cstddef>
#include <cstdint>
#include <string>

#include "loader_world.h"
#include "platform/core/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sw::Engine& engine = fuzz::loaderWorld();
    sw::SceneBuilder builder(engine.scenes().templates(), "fuzz.json");
    if (builder.parseText(std::string(reinterpret_cast<const char*>(data), size)))
        builder.buildAll();
    builder.take();
    return 0;
}
