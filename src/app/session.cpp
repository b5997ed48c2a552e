/*
 * Builds engine options from the command line's choices and prints platform events as they arrive.
 * A LogPrinter first prints the store's opening lines, then subscribes to the log, and both ways
 * lead through print(), which picks the stream and the form of each line. It uses the engine until
 * its destructor ends, so the engine must outlive it.
 */
#include "app/session.h"

#include <cstdio>

#include "game.h"
#include "platform/core/log.h"
#include "platform/core/worker_threads.h"
#include "platform/platform_types.h"

namespace sw::app {

EngineOptions engineOptions(const HeadlessOptions& options, int screenWidth, int screenHeight) {
    registerPlatformTypes();
    game::registerGameTypes();
    EngineOptions eo;
    eo.assets = Assets::standard(options.programDir);
    eo.store =
        SettingsStore::openFile(options.store ? *options.store : SettingsStore::defaultPath());
    eo.seed = options.seed;
    eo.screenWidth = screenWidth;
    eo.screenHeight = screenHeight;
    return eo;
}

int headlessWorkerThreads() {
    return WorkerThreads::forHeadless(3);
}

LogPrinter::LogPrinter(Engine& engine, std::ostream& out, bool trace, std::ostream* playerLines,
                       bool diagnostics)
    : engine_(engine),
      out_(out),
      trace_(trace),
      playerLines_(playerLines),
      diagnostics_(diagnostics) {
    for (const std::string& line : engine.store().openingLog())
        print(PlatformEvent{EventKind::Log, line});
    // The callback holds `this`, so the printer must stay where it is and unsubscribe before it
    // goes.
    listener_ = Log::subscribe([this](const PlatformEvent& e) { print(e); });
}

LogPrinter::~LogPrinter() {
    engine_.store().flush();
    Log::unsubscribe(listener_);
}

void LogPrinter::print(const PlatformEvent& e) {
    const bool forPlayer =
        e.kind == EventKind::Log &&
        (e.severity == Severity::Warning || e.detail.starts_with(SettingsStore::kLogPrefix));
    if (playerLines_ && forPlayer) {
        *playerLines_ << e.detail << '\n';
        playerLines_->flush();
        // Without a trace the line is finished here; going on would print it a second time to
        // out_.
        if (!trace_)
            return;
    }
    if (trace_) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine_.time().time());
        out_ << stamp << eventKindName(e.kind);
        if (!e.detail.empty())
            out_ << ' ' << e.detail;
        out_ << '\n';
    } else if (e.kind == EventKind::Log && (diagnostics_ || forPlayer)) {
        out_ << e.detail << '\n';
    }
    // Flushed after each event, so that the output is up to date while the run goes on.
    out_.flush();
}

}  // namespace sw::app
