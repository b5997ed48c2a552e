// What the headless runner and the window share: the engine built from the command line's
// options, and the printing of log lines (or of a trace of every platform event) as they happen.
#pragma once

#include <ostream>

#include "app/headless.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw::app {

// Registers the component types and builds the engine options: the assets beside the program
// (or $SEAWARD_ASSETS), the settings store file, the seed and the screen size.
EngineOptions engineOptions(const HeadlessOptions& options, int screenWidth, int screenHeight);

// Worker threads for a run without a window: the sea is most of a headless frame, and with
// three threads computing the next seas the frame's own thread rarely waits for one. None on a
// single core. A window draws on every core it has and computes one sea a frame, so it has none.
int headlessWorkerThreads();

// Prints what happens while it lives; the trace form stamps every line with the game time. The
// lines a player should see (the settings store's and every warning) go to `playerLines` when it
// is given (and into the trace too), else with the rest; the lines the store wrote while it was
// opened, before anyone listened, come first. Without `diagnostics` (the window, unless asked to
// be verbose) the other log lines are left out, but never from a trace. The store's last save
// happens before it stops listening, so that a failure is printed too.
class LogPrinter {
public:
    LogPrinter(Engine& engine, std::ostream& out, bool trace, std::ostream* playerLines = nullptr,
               bool diagnostics = true);
    ~LogPrinter();
    LogPrinter(const LogPrinter&) = delete;
    LogPrinter& operator=(const LogPrinter&) = delete;

private:
    void print(const PlatformEvent& e);

    Engine& engine_;
    std::ostream& out_;
    bool trace_;
    std::ostream* playerLines_;
    bool diagnostics_;
    int listener_;
};

}  // namespace sw::app
