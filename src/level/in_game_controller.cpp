#include "level/in_game_controller.h"

#include <string>

#include "frame/audio_manager.h"
#include "level/collision_detection_script.h"
#include "level/fps_hud.h"
#include "level/save_point_handler.h"
#include "level/sphere_collider_on_off.h"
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

// The ship gets a new life at the current save point: the rules' crash guards are cleared and
// the clearing sphere hides AI ships there for 5 s. Its velocity and thrust are left as they are.
// What the old life still had on its way is dropped with it: a crash while the resume offer was
// open would otherwise relight the fires and fail the new life 6.5 s after that crash.
void InGameController::InstantaiteShip() {
    if (CollisionDetectionScript* rules = CollisionDetectionScript::Instance()) {
        rules->isOnceRocks = false;
        rules->callOnce = false;
        for (const char* pending : {"Fire1", "Fire2", "Fire3", "Fire4", "Fire5", "LevelFailed"})
            rules->cancelInvoke(pending);
    }
    if (SphereColliderOnOff* sphere = SphereColliderOnOff::Instance())
        sphere->SetColliderOn();
    Ship = engine().scene().findWithTag("BoatPlayer");
    SavePointHandler* savePoints = SavePointHandler::Instance();
    sw::SceneObject* savePoint = savePoints ? savePoints->mg_CurrentSavepoint.get() : nullptr;
    if (sw::SceneObject* ship = Ship.get(); ship && savePoint)
        ship->transform().setPositionAndRotation(savePoint->transform().position(),
                                                 savePoint->transform().rotation());
    else
        sw::Log::line("InGameController: no ship or no save point to put it back at");
}

}  // namespace game
