// Fuzz target: the input is a template file, read through the template cache (which checks it
// by building it once) and copied, with the shipped templates beside it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loader_world.h"
#include "platform/core/scene_loader.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TempFolder folder("template");
    sw::Engine& engine = fuzz::loaderWorld(folder.path());
    std::filesystem::create_directories(folder.path() / "prefabs");
    {
        std::ofstream out(folder.path() / "prefabs/FuzzInput.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A copy of the cache with the shipped templates, so that no input finds the one before.
    sw::TemplateCache templates = engine.scenes().templates();
    sw::LoadError error;
    if (sw::TemplateRef t = templates.get("FuzzInput", error)) {
        std::vector<std::unique_ptr<sw::SceneObject>> copy;
        sw::buildTemplate(templates, *t, copy, error);
    }
    return 0;
}
