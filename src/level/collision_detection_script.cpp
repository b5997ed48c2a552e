#include "level/collision_detection_script.h"

#include <string>

#include "camera/camera_btn_press.h"
#include "camera/camera_smooth_follow_with_rotation.h"
#include "frame/audio_manager.h"
#include "level/ingame_handler.h"
#include "level/ship_engine_audio.h"
#include "ships/ai_ship.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {

namespace {

const char* const kRadarMarkers = "CanvasRadar/GameObject/Radar";

void playSound(const char* cue) {
    if (AudioManager* player = AudioManager::Instance())
        player->PlaySound(cue);
}

void stopMusic(const char* cue) {
    if (AudioManager* player = AudioManager::Instance())
        player->StopMusic(cue);
}

// Past the end of the camera button's cycle (4) its views stand still: a crash or the parking
// zone freezes them.
void freezeCameraButton() {
    if (CameraBtnPress* button = CameraBtnPress::Instance()) {
        button->testCam = 4;
        button->Test();
    }
}

void spawn(sw::Engine& engine, const sw::TemplateRef& effect, sw::Vec3 position,
           sw::Quat rotation) {
    if (effect)
        engine.instantiate(effect, position, rotation);
}

// A collider on a child of a body speaks for the body's object, which is the one that carries the
// tag (a hull built of several colliders is still one AI ship).
sw::SceneObject& touchedObject(const sw::Collision& collision) {
    if (collision.body)
        return collision.body->object();
    return *collision.object;
}

const char* word(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// --- crash rules ---

void CollisionDetectionScript::cameraReaction() {
    if (CameraSmoothFollowWithRotation* camera = CameraSmoothFollowWithRotation::Instance())
        camera->CallShake();
    isOnceRocks = true;
    freezeCameraButton();
}

void CollisionDetectionScript::crashEnd(const char* reason) {
    if (IngameHandler* level = IngameHandler::Instance()) {
        level->isLevelFailed = true;
        level->failReason = reason;
    }
    ShipExplosion();
    invoke("LevelFailed", 6.5f);
}

void CollisionDetectionScript::onCollisionEnter(const sw::Collision& collision) {
    IngameHandler* level = IngameHandler::Instance();
    if ((level && level->isLevelComplete) || isOnceRocks || !collision.object)
        return;
    sw::SceneObject& other = touchedObject(collision);
    sw::Engine& e = engine();
    const sw::TemplateRef explosion = level ? level->FuelMineEffect1 : sw::TemplateRef();
    // Read before the removal below, which only takes effect at the end of the frame anyway.
    const sw::Vec3 position = other.transform().position();
    const sw::Quat rotation = other.transform().rotation();

    if (other.compareTag("Rocks")) {
        cameraReaction();
        e.device().vibrate();
        playSound("RockEffect");
        if (sw::SceneObject* effects = e.scene().find("RockEffectOnOff"))
            for (const char* name : {"RockEffect1", "RockEffect2", "RockEffect3"})
                if (sw::SceneObject* effect = effects->findChild(name))
                    effect->setActive(true);
        crashEnd("You hit a rock");
    } else if (other.compareTag("AIShip")) {
        cameraReaction();
        e.device().vibrate();
        if (AIShip* thrust = other.getComponent<AIShip>())
            thrust->setEnabled(false);
        playSound("RockEffect");
        spawn(e, explosion, position, rotation);
        crashEnd("You hit a ship");
    } else if (other.compareTag("Sea_Mine") || other.compareTag("Fuel_Mine")) {
        cameraReaction();
        e.destroy(other);
        if (other.compareTag("Fuel_Mine"))
            sw::Log::line("Inside");
        playSound("Blast");
        spawn(e, explosion, position, rotation);
        e.device().vibrate();
        crashEnd(other.compareTag("Fuel_Mine") ? "You hit a fuel mine" : "You hit a sea mine");
    }
}

// --- the explosion and the delayed failure ---

void CollisionDetectionScript::ShipExplosion() {
    if (callOnce)
        return;
    invoke("Fire1", 0.0f);
    invoke("Fire2", 0.4f);
    invoke("Fire3", 0.7f);
    invoke("Fire4", 1.1f);
    invoke("Fire5", 1.3f);
    callOnce = true;
}

void CollisionDetectionScript::showFire(const char* name) {
    if (sw::SceneObject* explosion = engine().scene().find("ShipExplosion"))
        if (sw::SceneObject* fire = explosion->findChild(name))
            fire->setActive(true);
    playSound("Blast");
}

void CollisionDetectionScript::Fire1() {
    showFire("Fire1");
}
void CollisionDetectionScript::Fire2() {
    showFire("Fire2");
}
void CollisionDetectionScript::Fire3() {
    showFire("Fire3");
}
void CollisionDetectionScript::Fire4() {
    showFire("Fire4");
}
void CollisionDetectionScript::Fire5() {
    showFire("Fire5");
}

void CollisionDetectionScript::LevelFailed() {
    IngameHandler* level = IngameHandler::Instance();
    if (level)
        spawn(engine(), level->FuelMineEffect1, transform().position(), transform().rotation());
    if (once)
        return;
    if (ShipEngineAudio* sound = object().getComponent<ShipEngineAudio>())
        sound->silenceEngineAudio();
    sw::Log::line("Inside Level Failed");
    if (level) {
        level->isLevelFailed = true;
        level->LevelFailed();
    }
    once = true;
}

void CollisionDetectionScript::EffectAfterSomeTime(sw::SceneObject& col) {
    if (IngameHandler* level = IngameHandler::Instance())
        spawn(engine(), level->FuelMineEffect1, col.transform().position(),
              col.transform().rotation());
}

// --- trigger rules ---

void CollisionDetectionScript::onTriggerEnter(sw::Collider& collider) {
    sw::SceneObject& other = collider.object();
    // Something already on its way out was counted when it was first entered: a second collider
    // of the ship entering in the same step must not collect it twice.
    if (other.destroyMarked())
        return;
    if (other.compareTag("RadarTest") && !gettingPoint)
        passCheckpoint(other);
    if (other.compareTag("Medal"))
        collectMedal(other);
    if (other.compareTag("Coin_Box"))
        collectCoinBox(other);
}

sw::Sequence CollisionDetectionScript::PointGetWait() {
    gettingPoint = true;
    co_await sw::wait(1.0f);
    gettingPoint = false;
}

// The marker shown follows the number of checkpoints passed, not which one was passed.
void CollisionDetectionScript::passCheckpoint(sw::SceneObject& checkpoint) {
    sw::Log::line(std::to_string(radarCount) + "radarCount");
    startSequence(PointGetWait());
    radarCount += 1;
    sw::Scene& scene = engine().scene();
    if (sw::SceneObject* first = scene.findPath(std::string(kRadarMarkers) + "0_Marker"))
        first->setActive(false);
    const int count = IngameHandler::Instance() ? IngameHandler::Instance()->countOfRadars : 0;
    for (int i = 1; i < count; ++i)
        if (sw::SceneObject* marker = scene.findPath(kRadarMarkers + std::to_string(i) + "_Marker"))
            marker->setActive(i == radarCount);
    engine().destroy(checkpoint);
}

// The stored count climbs one step per medal to the best attempt's number and never falls.
void CollisionDetectionScript::collectMedal(sw::SceneObject& medal) {
    playSound("Medal_FX");
    sw::Log::line("Medal");
    engine().destroy(medal);
    if (IngameHandler* level = IngameHandler::Instance())
        spawn(engine(), level->MedalEffect, medal.transform().position(),
              medal.transform().rotation());
    medalCount += 1;
    sw::SettingsStore& store = engine().store();
    const std::string key = "MedalLevel" + std::to_string(store.getInt("CurrentLevel"));
    if (store.getInt(key) == 0 && medalCount >= 1)
        store.setInt(key, medalCount);
    if (store.getInt(key) == 1 && medalCount >= 2)
        store.setInt(key, medalCount);
    if (store.getInt(key) == 2 && medalCount >= 3)
        store.setInt(key, medalCount);
}

void CollisionDetectionScript::collectCoinBox(sw::SceneObject& box) {
    playSound("Coine_Box_Effect");
    sw::Log::line("Coin_Box");
    sw::SettingsStore& store = engine().store();
    store.setInt("TotalCoins", store.getInt("TotalCoins") + 100);
    IngameHandler* level = IngameHandler::Instance();
    if (level) {
        level->coinsCollected += 100;
        spawn(engine(), level->CoinBoxEffect, box.transform().position(), sw::kIdentity);
    }
    engine().destroy(box);
}

// --- parking and the completion ---

// Tried on every physics step inside a trigger. Besides a crash and the resume offer, a countdown
// that has already failed the level blocks it: otherwise a ship still drifting into the zone
// behind the failed panel would complete the level and pay for it.
void CollisionDetectionScript::onTriggerStay(sw::Collider& collider) {
    IngameHandler* level = IngameHandler::Instance();
    if (!level || level->isResume || level->isLevelFailed || level->isOnce1 || isOnce ||
        !collider.object().compareTag("Parking_Point"))
        return;
    isOnce = true;
    level->isLevelComplete = true;
    sw::Log::line(std::string("Complete") + word(level->isResume) + word(level->isLevelFailed) +
                  word(isOnce));
    freezeCameraButton();
    if (sw::SceneObject* fireworks = engine().scene().find("Firework_EfectOn"))
        if (sw::SceneObject* effect = fireworks->findChild("FireEffect"))
            effect->setActive(true);
    invoke("LevelCompleted", 7.0f);
}

// Only completing the newest unlocked level unlocks another: replaying an earlier one changes
// nothing.
void CollisionDetectionScript::LevelCompleted() {
    sw::SettingsStore& store = engine().store();
    if (store.getInt("RateUs") < 50)
        store.setInt("RateUs", store.getInt("RateUs") + 1);
    if (ShipEngineAudio* sound = object().getComponent<ShipEngineAudio>())
        sound->silenceEngineAudio();
    sw::Log::line("Level Completed");
    playSound("levelComplete");
    stopMusic("Sea");
    currentLevel = store.getInt("CurrentLevel");
    if (currentLevel == store.getInt("TotalUnlockLevels")) {
        store.setInt("TotalUnlockLevels", currentLevel + 1);
        currentLevel = store.getInt("TotalUnlockLevels");
    }
    if (IngameHandler* level = IngameHandler::Instance())
        level->LevelCompleted();
}

}  // namespace game
