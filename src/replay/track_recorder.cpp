/*
 * Both entry points go through one sampling routine, which works from level time rather than
 * frames and differs only in whether a sample must be due.
 */
#include "replay/track_recorder.h"

#include "level/collision_detection_script.h"
#include "level/ingame_handler.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace replay {

void TrackRecorder::afterFrame(sw::Engine& engine) {
    sample(engine, false);
}

void TrackRecorder::finish(sw::Engine& engine) {
    sample(engine, true);
}

void TrackRecorder::sample(sw::Engine& engine, bool always) {
    const game::IngameHandler* handler = game::IngameHandler::Instance();
    if (!handler || handler->object().engine() != &engine)
        return;
    const float time = handler->timeTaken;
    // Runs before the sampling test, so a checkpoint is timed on its own frame. Two passed at once
    // get equal splits.
    if (const auto* rules = game::CollisionDetectionScript::Instance())
        while (static_cast<int>(track_.splits().size()) < rules->radarCount)
            track_.addSplit(time);
    // Even a forced sample needs a later time than the last, so sample times strictly increase.
    const sw::SceneObject* ship = engine.scene().findWithTag("BoatPlayer");
    if (!ship || (!always && time < nextSample_) ||
        (!track_.empty() && time <= track_.samples().back().time))
        return;
    const sw::Pose pose = ship->transform().worldPose();
    track_.add({time, pose.position, pose.rotation});
    // Skips missed slots after a long frame: from 0.1, a time of 0.35 adds one sample and moves on
    // to 0.4.
    while (nextSample_ <= time)
        nextSample_ += kSampleInterval;
}

}  // namespace replay
