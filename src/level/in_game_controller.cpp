#include "level/in_game_controller.h"

#include <string>

#include "frame/audio_manager.h"
#include "level/fps_hud.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace game {

// Exactly 30 frames a second falls between the bands and keeps the authored distance.
float farClipForFrameRate(float fps, float current) {
    if (fps > 30.0f)
        return 1200.0f;
    if (fps >= 25.0f && fps < 30.0f)
        return 800.0f;
    if (fps < 25.0f)
        return 500.0f;
    return current;
}

// The ship is made at creation, so that everything that starts with the level already finds it.
void InGameController::awake() {
    CarIndex = engine().store().getInt("CarIndex");
    if (CarIndex < 0 || CarIndex >= static_cast<int>(ShipPrefab.size()) ||
        !ShipPrefab[static_cast<size_t>(CarIndex)]) {
        sw::Log::line("InGameController: no ship template for ship index " +
                      std::to_string(CarIndex) + "; the level has no ship");
        return;
    }
    sw::SceneObject* spawn = ShipInstantiatePos.get();
    sw::Vec3 position = spawn ? spawn->transform().position() : sw::Vec3(0.0f);
    sw::Quat rotation = spawn ? spawn->transform().rotation() : sw::kIdentity;
    // `Ship` stays empty until a resume puts the ship back; the ship is found by its tag.
    engine().instantiate(ShipPrefab[static_cast<size_t>(CarIndex)], position, rotation);
}

void InGameController::start() {
    invoke("LateCall", 3.0f);
    if (AudioManager* player = AudioManager::Instance())
        player->StopMusic("Music1");
}

void InGameController::LateCall() {
    sw::SceneObject* holder = engine().scene().find("Camera");
    sw::Camera* camera = holder ? holder->getComponent<sw::Camera>() : nullptr;
    if (!camera)
        return;
    camera->setFarClipPlane(farClipForFrameRate(FPSHUD::fps, camera->farClipPlane()));
}

// Still to come with the ship's collision rules and the save points: clearing the rules' crash
// flags, switching on the clearing sphere for 5 s, and placing the ship at the current save point.
void InGameController::InstantaiteShip() {
    Ship = engine().scene().findWithTag("BoatPlayer");
}

}  // namespace game
