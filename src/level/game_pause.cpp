/*
 * Pausing sets the time scale to 0; resuming sets it to 1, then plays the "Sea" music and enables
 * the engine sound where their owners exist.
 */
#include "level/game_pause.h"

#include "frame/audio_manager.h"
#include "level/ship_engine_audio.h"
#include "platform/core/engine.h"

namespace game {

void GamePause::PauseGame() {
    engine().time().setTimeScale(0.0f);
}

void GamePause::ResumeGame() {
    engine().time().setTimeScale(1.0f);
    if (AudioManager* player = AudioManager::Instance())
        player->PlayMusic("Sea");
    if (ShipEngineAudio* ship = ShipEngineAudio::find())
        ship->enableEngineAudio();
}

}  // namespace game
