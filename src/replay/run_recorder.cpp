/*
 * Brackets a run between a start and a finish. Either start notes the ship, random state and ads
 * mode and empties the track; these are held as members because play can change their sources
 * before the recording is put together. Finishing joins them with the input tape, the track and
 * hashes of the state at that moment.
 */
#include "replay/run_recorder.h"

#include "platform/ads/house_ads.h"
#include "platform/core/engine.h"
#include "replay/recording_file.h"
#include "replay/run_check.h"

namespace replay {

void RunRecorder::begin(sw::Engine& engine, const std::string& scene) {
    engine.service<sw::InputRecorder>().begin(scene);
    mark_.reset();
    ship_ = engine.store().getInt("CarIndex");
    seed_ = engine.random().state();
    adsMode_ = static_cast<uint8_t>(sw::HouseAds::defaultMode());
    track_ = TrackRecorder{};
    started_ = true;
}

void RunRecorder::startThisFrame(sw::Engine& engine, const std::string& scene, bool keepEarlier) {
    sw::InputRecorder& input = engine.service<sw::InputRecorder>();
    mark_ = input.markThisFrame(scene);
    if (!keepEarlier)
        mark_ = input.keepFrom(*mark_);
    ship_ = engine.store().getInt("CarIndex");
    // Taken from the mark rather than from the engine, whose random state may have moved on since
    // this frame began.
    seed_ = mark_->start.random;
    adsMode_ = static_cast<uint8_t>(sw::HouseAds::defaultMode());
    track_ = TrackRecorder{};
    started_ = true;
}

void RunRecorder::afterFrame(sw::Engine& engine) {
    track_.afterFrame(engine);
}

Recording RunRecorder::finish(sw::Engine& engine) {
    // Must come before the track is copied below, or the closing pose would be missing from it.
    track_.finish(engine);
    const sw::InputRecorder& input = engine.service<sw::InputRecorder>();
    Recording done;
    done.ship = ship_;
    done.seed = seed_;
    done.adsMode = adsMode_;
    done.tape = mark_ ? input.since(*mark_) : input.tape();
    done.track = track_.track();
    done.track.ship = ship_;
    done.checked = true;
    done.bodies = bodyHash(engine.scene());
    done.store = storeHash(engine.store());
    return done;
}

bool writeRun(RunRecorder& recorder, sw::Engine& engine, const std::filesystem::path& file,
              std::string& error) {
    return writeRecording(file, recorder.finish(engine), error);
}

}  // namespace replay
