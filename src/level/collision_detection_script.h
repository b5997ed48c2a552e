// The rules of a level, carried by the player's ship: what the ship touches decides the attempt.
// Rocks, AI ships and mines crash it (the camera shakes, the fires light one by one and the
// failure reaches the level controller 6.5 s later); checkpoints, medals and coin boxes count as
// the ship enters them; the parking zone completes the level, and 7 s later the next level is
// unlocked and the completion reaches the level controller.
//
// At most one crash is handled per life of the ship: `isOnceRocks` and `callOnce` stay set until
// the rewarded resume puts the ship back, and `once` until that resume re-arms the failure.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/core/shared_instance.h"

namespace game {

class CollisionDetectionScript : public sw::Component {
public:
    // --- working state, as the level controller reads and clears it ---
    bool isOnceRocks = false;   // a crash was handled in this life; blocks every crash rule
    bool callOnce = false;      // the fires are lit (or scheduled) for this life
    int medalCount = 0;         // medals collected in this attempt
    int radarCount = 0;         // checkpoints passed in this attempt
    bool gettingPoint = false;  // a checkpoint was passed less than a second ago
    bool isOnce = false;        // the parking zone was reached
    bool once = false;          // the failure has been handed to the level controller
    int currentLevel = 0;       // the level the completion unlocks from

    // The rules of the loaded scene: the first found, kept until destroyed.
    static CollisionDetectionScript* Instance() { return _instance.get(); }
    static void SetInstance(CollisionDetectionScript* rules) { _instance.set(rules); }

    // The explosion: the five fires, lit at 0, 0.4, 0.7, 1.1 and 1.3 s.
    void ShipExplosion();
    void Fire1();
    void Fire2();
    void Fire3();
    void Fire4();
    void Fire5();
    // 6.5 s after a crash: the failure reaches the level controller (once per life).
    void LevelFailed();
    // 7 s after parking: the rating count, the unlock and the completion.
    void LevelCompleted();
    // The one-second checkpoint guard.
    sw::Sequence PointGetWait();
    // An explosion where `col` is. Nothing in the game calls it.
    void EffectAfterSomeTime(sw::SceneObject& col);

    void onCollisionEnter(const sw::Collision& collision) override;
    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerStay(sw::Collider& other) override;

private:
    inline static sw::SharedInstance<CollisionDetectionScript> _instance;

    void cameraReaction();
    // `reason` says on the failed panel what was hit.
    void crashEnd(const char* reason);
    void showFire(const char* name);
    void passCheckpoint(sw::SceneObject& checkpoint);
    void collectMedal(sw::SceneObject& medal);
    void collectCoinBox(sw::SceneObject& box);
};

}  // namespace game
