/*
 * Replays a recording through a real engine and compares the end state with the recorded one. The
 * options come first, then the engine, then a ReplayRun on it: start() once, nextFrame(), the
 * engine's frame and afterFrame() in turn until done(), and finish() last. One frame counter ties
 * these together, telling which frame to deliver, when the attempt's watch begins and whether the
 * tape was played to its end.
 */
#include "app/replay_run.h"

#include <cinttypes>
#include <cstdio>

#include "app/session.h"
#include "game.h"
#include "level/ingame_handler.h"
#include "platform/ads/house_ads.h"
#include "platform/platform_types.h"
#include "replay/best_runs.h"
#include "replay/recording_file.h"
#include "replay/run_check.h"

namespace sw::app {

EngineOptions ReplayRun::engineOptions(const replay::Recording& recording,
                                       const std::filesystem::path& programDir) {
    registerPlatformTypes();
    game::registerGameTypes();
    EngineOptions eo;
    eo.assets = Assets::standard(programDir);
    // Only the recorded values are put in this store, and changes made during the replay do not
    // reach the player's settings file.
    eo.store = SettingsStore::inMemory();
    for (const SettingsStore::Entry& e : recording.tape.store) {
        if (e.isFloat)
            eo.store->setFloat(e.key, e.floatValue);
        else
            eo.store->setInt(e.key, e.intValue);
    }
    eo.seed = recording.seed;
    eo.screenWidth = recording.tape.screenWidth;
    eo.screenHeight = recording.tape.screenHeight;
    // This sets a default outside the returned options, so calling engineOptions has an effect of
    // its own.
    HouseAds::setDefaultMode(static_cast<AdsMode>(recording.adsMode));
    return eo;
}

ReplayRun::ReplayRun(Engine& engine, const replay::Recording& recording, std::ostream& out)
    : engine_(engine), recording_(recording), out_(out), player_(engine, recording.tape) {}

bool ReplayRun::start(std::string& error) {
    // The start state is put back before the scene loads, so that loading already runs from it.
    player_.restoreStart();
    if (!engine_.scenes().loadScene(recording_.tape.scene)) {
        error = engine_.scenes().lastError().message();
        return false;
    }
    level_ = replay::levelOfScene(recording_.tape.scene) > 0;
    return true;
}

float ReplayRun::nextFrame() {
    if (watch_)
        watch_->beforeFrame(engine_);
    // The counter goes up here, before the engine runs the frame, so afterFrame() sees 1 after the
    // first frame.
    return player_.deliver(next_++);
}

void ReplayRun::afterFrame() {
    // The bot's watch begins after the level's first frame, as the bot's own does.
    if (next_ == 1 && level_ && game::IngameHandler::Instance()) {
        watch_.emplace();
        watch_->begin(engine_, recording_.tape.scene, recording_.ship);
        return;
    }
    // Once the line is printed, the test of printed_ also keeps the watch from being called again.
    if (watch_ && !printed_ && watch_->afterFrame(engine_)) {
        out_ << resultLine(watch_->result()) << "\n";
        printed_ = true;
    }
}

int ReplayRun::finish() {
    // An attempt still open when the run ends has had no result line yet; it gets one here.
    if (watch_ && !printed_) {
        out_ << resultLine(watch_->result()) << "\n";
        printed_ = true;
    }
    const uint64_t bodies = replay::bodyHash(engine_.scene());
    const uint64_t store = replay::storeHash(engine_.store());
    // The clock was restored to the recorded start, not to zero: a start at 12.0 and an end at
    // 42.5 give 30.5 s.
    const double seconds = engine_.time().unscaledTime() - recording_.tape.start.unscaledTime;
    char line[256];
    std::snprintf(line, sizeof line,
                  "replay: %zu frames, %.1f s, bodies %016" PRIx64 ", store %016" PRIx64, next_,
                  seconds, bodies, store);
    out_ << line;
    int status = 0;
    // Tested first, because the hashes of a run stopped midway say nothing about the recorded end;
    // the status stays 0.
    if (!done()) {
        out_ << ": stopped before its end, " << player_.frameCount() << " frames\n";
    } else if (!recording_.checked) {
        out_ << ": the recording has no end to check against\n";
    } else if (bodies == recording_.bodies && store == recording_.store) {
        out_ << ": as recorded\n";
    } else {
        std::snprintf(line, sizeof line,
                      ": NOT as recorded (bodies %016" PRIx64 ", store %016" PRIx64 ")\n",
                      recording_.bodies, recording_.store);
        out_ << line;
        status = 1;
    }
    return status;
}

int runReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
    replay::ReadResult read = replay::readRecording(options.file);
    if (!read.recording) {
        err << "seaward: " << read.error << "\n";
        return 2;
    }
    // ReplayRun keeps references to this recording and to the engine, so both must outlive it.
    const replay::Recording& recording = *read.recording;
    EngineOptions eo = ReplayRun::engineOptions(recording, options.programDir);
    eo.workerThreads = headlessWorkerThreads();
    Engine engine(std::move(eo));
    // Declared after the engine so that it is destroyed first: its destructor still flushes the
    // engine's store.
    std::optional<LogPrinter> printer;
    if (options.trace)
        printer.emplace(engine, out, true);
    ReplayRun run(engine, recording, out);
    std::string error;
    if (!run.start(error)) {
        err << "seaward: " << error << "\n";
        return 3;
    }
    while (!run.done()) {
        engine.frame(run.nextFrame());
        run.afterFrame();
    }
    return run.finish();
}

}  // namespace sw::app
