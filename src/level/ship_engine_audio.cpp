/*
 * Searches the current engine's scene afresh on each call, and gives null when no engine is
 * current.
 */
#include "level/ship_engine_audio.h"

#include "platform/core/engine.h"

namespace game {

ShipEngineAudio* ShipEngineAudio::find() {
    sw::Engine* engine = sw::Engine::current();
    return engine ? engine->scene().findFirst<ShipEngineAudio>() : nullptr;
}

}  // namespace game
