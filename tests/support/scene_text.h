// Building a scene from JSON text in a test: the loader's own path (templates, then every
// object), adopted into the engine's current scene, with the loader's refusal kept for the test
// to show.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace sw::test {

inline bool buildSceneText(Engine& engine, const std::string& text, LoadError& error) {
    SceneBuilder b(engine.scenes().templates(), "scene.json");
    if (!b.parseText(text) || !b.buildAll()) {
        error = b.error();
        return false;
    }
    engine.scene().adopt(b.take());
    return true;
}

}  // namespace sw::test
