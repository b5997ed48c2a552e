// Building a scene from JSON text in a test: the loader's own path (templates, then every
// object), adopted into the engine's current scene, with the loader's refusal kept for the test
// to show.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace sw::test {

// `file` is the name the loader's refusals give the text.
inline bool buildSceneText(Engine& engine, const std::string& text, LoadError& error,
                           const std::string& file = "scene.json") {
    SceneBuilder b(engine.scenes().templates(), file);
    if (!b.parseText(text) || !b.buildAll()) {
        error = b.error();
        return false;
    }
    engine.scene().adopt(b.take());
    return true;
}

}  // namespace sw::test
