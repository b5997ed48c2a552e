#include "app/session.h"

#include <cstdio>

#include "game.h"
#include "platform/core/log.h"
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

LogPrinter::LogPrinter(Engine& engine, std::ostream& out, bool trace) {
    listener_ = Log::subscribe([&engine, &out, trace](const PlatformEvent& e) {
        if (trace) {
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "t=%.3f ", engine.time().time());
            out << stamp << eventKindName(e.kind);
            if (!e.detail.empty())
                out << ' ' << e.detail;
            out << '\n';
        } else if (e.kind == EventKind::Log) {
            out << e.detail << '\n';
        }
        out.flush();
    });
}

LogPrinter::~LogPrinter() {
    Log::unsubscribe(listener_);
}

}  // namespace sw::app
