/*
 * Builds the engine inside a static's initializer: component types first, then asset roots, then
 * one cache lookup per file in the shipped prefabs folder.
 */
#include "loader_world.h"

#include <memory>

#include "game.h"
#include "platform/platform_types.h"

namespace fuzz {

sw::Engine& loaderWorld(const std::filesystem::path& extraRoot) {
    // The initializer runs once, so an extraRoot passed on a later call is ignored.
    static std::unique_ptr<sw::Engine> engine = [&] {
        sw::registerPlatformTypes();
        game::registerGameTypes();
        sw::EngineOptions o;
        if (!extraRoot.empty())
            o.assets.addRoot(extraRoot);
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_BINARY_DIR "/generated");
        auto made = std::make_unique<sw::Engine>(std::move(o));
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(SEAWARD_ASSETS) / "prefabs")) {
            sw::LoadError ignored;
            // Foo.json is requested as "Foo"; a reported failure is dropped and the loop goes on.
            made->scenes().templates().get(entry.path().stem().string(), ignored);
        }
        return made;
    }();
    return *engine;
}

}  // namespace fuzz
