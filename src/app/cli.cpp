/*
 * Turns the command line into one run of the program and its exit status. runCli hands a leading
 * "store" to the store command; otherwise it reads the options from left to right into one
 * WindowOptions and some local flags, and then tests which of them go together. What is left takes
 * one path: a replay, the bot or its campaign report, the window, or a headless run. The window is
 * reached through a runner that setWindowRunner must install before runCli is called, so the same
 * code also serves a build without one.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/autopilot.h"
#include "app/campaign_report.h"
#include "app/headless.h"
#include "app/replay_run.h"
#include "app/store_command.h"
#include "app/window_options.h"
#include "build_settings.h"
#include "platform/ads/house_ads.h"
#include "platform/core/quote.h"

namespace sw::app {

namespace {

// What the loop can honour: a frame time a float holds with meaning, and runs whose frame counts
// fit its counters (about eleven days of play at most).
constexpr double kShortestFrame = 0.0001;
constexpr double kLongestFrame = 1.0;
constexpr double kLongestRun = 1000000.0;
// The limits are also written out as text in kHelp and in the error messages of runCli, so a
// change here has to be made there too.
constexpr long long kMostFrames = 100000000;

const char* kUsage =
    "usage: seaward [--headless] [--scene NAME] [--frames N | --seconds S] [--dt S] [--seed N]\n"
    "               [--store PATH] [--input FILE] [--record FILE] [--trace] [--verbose]\n"
    "               [--ads ready|none|skip|fail]\n"
    "               [--autopilot [--ship K] [--straight]] [--campaign-report]\n"
    "               [--size WxH] [--fullscreen] [--render-scale S] [--screenshot FILE]\n"
    "               [--bench-frames N [--bench-passes]]\n"
    "       seaward --replay FILE [--headless] [--trace] [--render-scale S] [--screenshot FILE]\n"
    "       seaward store dump|set <key> int|float <value>|reset [--store PATH]\n"
    "       seaward --help | --version\n";

// --help prints this followed by kUsage, while a mistake on the command line prints just kUsage. A
// new option needs an entry in both texts and a branch in runCli.
const char* kHelp =
    "Seaward: drive a ship across the sea against the clock.\n"
    "\n"
    "  (no options)      start the game at its first scene, in a window\n"
    "  --headless        run without window or sound, at a fixed frame time\n"
    "  --scene NAME      the scene to start in (default Splash)\n"
    "  --frames N        stop after N frames (at most 100000000)\n"
    "  --seconds S       stop once the run's clock reaches S seconds (at most 1000000)\n"
    "  --dt S            the fixed frame time of a headless run, 0.0001 to 1 (default 1/60)\n"
    "  --seed N          seed of the random source (default 0)\n"
    "  --store PATH      the settings store file (default under $XDG_DATA_HOME/seaward,\n"
    "                    or $SEAWARD_STORE); the bot of --autopilot plays on it only when given\n"
    "  --input FILE      play a timed script of player input, each line at its time on the run's\n"
    "                    clock: <t> touch-down|touch-move|touch-up <x> <y> [<finger 0-10>],\n"
    "                    <t> key <name> down|up, <t> press <path>, <t> slider <path> <value>,\n"
    "                    <t> scroll <notches>\n"
    "  --record FILE     record the run (its input and frame times) into FILE, to replay\n"
    "  --replay FILE     play a recording back, in the window or --headless, and print the\n"
    "                    bot's result line for a level attempt and whether it ended as recorded\n"
    "  --trace           print every log line and platform event with its game time\n"
    "  --verbose         in the window, print the game's diagnostic lines as well as the\n"
    "                    warnings (a headless run prints them all anyway)\n"
    "  --autopilot       let the driving bot play the level of --scene until its completion or\n"
    "                    failure has taken effect, and print how it went and what was stored\n"
    "  --ship K          the ship (0 to 5) the bot drives (default 0)\n"
    "  --straight        the bot holds full throttle straight ahead instead of steering\n"
    "  --campaign-report let the bot play every level with every ship and print the table\n"
    "                    (frame time 0.02 s unless --dt says otherwise)\n"
    "  --ads MODE        what the house ads do: ready (the default), none (nothing to show),\n"
    "                    skip (videos are skipped) or fail (videos fail to show)\n"
    "  --size WxH        the window's size in pixels (default 1280x720)\n"
    "  --fullscreen      start full screen (F11 switches)\n"
    "  --render-scale S  draw the 3D scene at S (0.25 to 1) of the window's resolution and\n"
    "                    stretch it, for slow machines; the HUD stays sharp (default 1)\n"
    "  --screenshot FILE save a PNG of the last frame (see --frames) and quit\n"
    "  --bench-frames N  draw N frames as fast as possible, print the frame rate and quit\n"
    "  --bench-passes    with --bench-frames, also print the drawing's time pass by pass\n"
    "                    (each pass is waited for, so the frames are slower)\n"
    "  store dump|set|reset   read or change the settings store\n"
    "\n"
    "The run's clock counts real seconds from the start of the run (in a headless run: frames\n"
    "times the frame time) and goes on while the game is paused, so a script can pause, wait\n"
    "and resume; the times of --trace are game time, which a pause holds still.\n";

// Returns the exit status for a wrong command line, so that a caller can report the problem and
// leave in one statement.
int usage(std::ostream& err, const std::string& problem) {
    err << "seaward: " << problem << "\n" << kUsage;
    return 2;
}

// Accepts a number only when it fills the whole text: "1.5x", " 1.5" and an empty string all fail.
// from_chars also reads "inf" and "nan", which the isfinite test turns away. A text like "1.5x"
// still writes 1.5 to `out`, so `out` means nothing after a false.
bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The type of `out` sets the range: a number too large for it fails instead of wrapping, and an
// unsigned type takes no minus sign. As in parseDouble, trailing characters fail.
template <class Int>
bool parseInt(const std::string& s, Int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720. "1280x" fails on its empty second
// half, and "1280x720x2" on the "720x2" that parseInt does not read to its end. Each side must be
// from 16 to 16384.
bool parseSize(const std::string& s, int& width, int& height) {
    size_t x = s.find('x');
    if (x == std::string::npos)
        return false;
    return parseInt(s.substr(0, x), width) && parseInt(s.substr(x + 1), height) && width >= 16 &&
           height >= 16 && width <= 16384 && height <= 16384;
}

// A static inside the function is built on first use, so a runner can be installed even while
// other static objects are still being set up. Until then it is empty, which runCli tests for
// before calling it.
WindowRunner& windowRunner() {
    static WindowRunner runner;
    return runner;
}

// Follows the Linux link to the running executable, so the data folder is found wherever the
// program is started from. The error code keeps an unreadable link from throwing; the current
// directory then takes its place.
std::filesystem::path programDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

// The statuses given here are 0 for success, 1 for a bot run that did not complete the level, 2
// for a wrong command line, 3 for a level that could not be played and 5 for a recording that was
// not written. The store, replay, window and headless runs return their own.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The word counts only in first place; after an option it is refused as unknown.
    if (!args.empty() && args[0] == "store")
        return runStoreCommand({args.begin() + 1, args.end()}, out, err);

    WindowOptions w;
    // A reference into `w`, not a copy: what the loop stores through `o` reaches the window runner
    // with `w` and the headless run by itself.
    HeadlessOptions& o = w.run;
    o.programDir = programDir();
    bool headless = false;
    std::string windowOnly;  // the first option that needs the window
    AdsMode ads = AdsMode::Ready;
    bool autopilot = false;
    bool straight = false;
    bool report = false;
    bool dtGiven = false;
    bool sceneGiven = false;
    int ship = 0;
    // The first bad option ends the parse, and --help or --version answers as soon as it is
    // reached, so a mistake before it is reported instead. An option with a value that is given
    // twice keeps the later value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value so that the loop does not read it as an option. The next word
        // is taken whatever it looks like: in "--scene --trace" the scene is named "--trace".
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size())
                return false;
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out << kHelp << "\n" << kUsage;
            return 0;
        } else if (a == "--version") {
            out << "seaward " << build::kVersion << "\n";
            return 0;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--verbose") {
            w.verbose = true;
        } else if (a == "--scene") {
            if (!value(v) || v.empty())
                return usage(err, "--scene needs a scene name");
            o.scene = v;
            sceneGiven = true;
        } else if (a == "--frames") {
            // Zero is a valid count. Negative numbers are refused because the check against
            // --seconds below reads 0 or more as "given".
            if (!value(v) || !parseInt(v, o.frames) || o.frames < 0 || o.frames > kMostFrames)
                return usage(err, "--frames needs a whole number of frames from 0 to 100000000");
        } else if (a == "--seconds") {
            if (!value(v) || !parseDouble(v, o.seconds) || o.seconds < 0.0 ||
                o.seconds > kLongestRun)
                return usage(err, "--seconds needs a number of seconds from 0 to 1000000");
        } else if (a == "--dt") {
            if (!value(v) || !parseDouble(v, o.dt) || o.dt < kShortestFrame || o.dt > kLongestFrame)
                return usage(err, "--dt needs a frame time from 0.0001 to 1 second");
            // Remembered because the bot has a default frame time of its own, which an option not
            // given must leave alone.
            dtGiven = true;
        } else if (a == "--autopilot") {
            autopilot = true;
        } else if (a == "--straight") {
            straight = true;
        } else if (a == "--campaign-report") {
            report = true;
        } else if (a == "--ship") {
            // The highest number is one less than kShipCount, the number of ships in the campaign
            // report.
            if (!value(v) || !parseInt(v, ship) || ship < 0 || ship > 5)
                return usage(err, "--ship needs a ship number from 0 to 5");
        } else if (a == "--seed") {
            if (!value(v) || !parseInt(v, o.seed))
                return usage(err, "--seed needs a whole number");
        } else if (a == "--store") {
            if (!value(v) || v.empty())
                return usage(err, "--store needs a file path");
            o.store = v;
        } else if (a == "--input") {
            if (!value(v) || v.empty())
                return usage(err, "--input needs a file path");
            o.input = v;
        } else if (a == "--record") {
            if (!value(v) || v.empty())
                return usage(err, "--record needs a file path");
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty())
                return usage(err, "--replay needs a recording's file path");
            o.replay = v;
        } else if (a == "--ads") {
            if (!value(v) || !parseAdsMode(v, ads))
                return usage(err, "--ads needs ready, none, skip or fail");
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, w.width, w.height))
                return usage(err, "--size needs a width and height such as 1280x720");
            w.sizeGiven = true;
            // Keeps the first such option for the error message: "--size 800x600 --fullscreen
            // --headless" complains about --size.
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else if (a == "--fullscreen") {
            w.fullscreen = true;
            w.sizeGiven = true;
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else if (a == "--render-scale") {
            double scale = 0.0;
            if (!value(v) || !parseDouble(v, scale) || !(scale >= 0.25 && scale <= 1.0))
                return usage(err, "--render-scale needs a share of the resolution, 0.25 to 1");
            w.renderScale = static_cast<float>(scale);
            w.renderScaleGiven = true;
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty())
                return usage(err, "--screenshot needs a file path");
            w.screenshot = v;
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else if (a == "--bench-frames") {
            // Zero is refused here, so that a count of 0 or less can mean "not given" when
            // --bench-passes is checked.
            if (!value(v) || !parseInt(v, w.benchFrames) || w.benchFrames <= 0)
                return usage(err, "--bench-frames needs a whole number of frames above 0");
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else if (a == "--bench-passes") {
            w.benchPasses = true;
            windowOnly = windowOnly.empty() ? a : windowOnly;
        } else {
            return usage(err, "unknown option " + sw::quoted(a));
        }
    }
    // Comes before the other combination checks because a replay accepts far fewer options. It
    // goes through the words themselves, since fields such as the seed or the ads mode do not show
    // whether they were given.
    if (o.replay) {
        // A replay's run is the recording's: only how it is shown may be chosen.
        for (const std::string& a : args)
            if (a.starts_with("--") && a != "--replay" && a != "--headless" && a != "--trace" &&
                a != "--verbose" && a != "--render-scale" && a != "--screenshot")
                return usage(err,
                             a + " does not go with --replay, which plays the recording's run");
        if (headless && !windowOnly.empty())
            return usage(err, windowOnly + " needs the window; drop --headless");
        // A build without a window runner replays headless, even when --headless is not given.
        if (headless || !windowRunner())
            return runReplay({*o.replay, o.programDir, o.trace}, out, err);
        return windowRunner()(w, out, err);
    }
    if (o.frames >= 0 && o.seconds >= 0.0)
        return usage(err, "give --frames or --seconds, not both");
    if (w.benchPasses && w.benchFrames <= 0)
        return usage(err, "--bench-passes goes with --bench-frames");
    if (headless && !windowOnly.empty())
        return usage(err, windowOnly + " needs the window; drop --headless");
    if ((autopilot || report) && !headless)
        return usage(err, "--autopilot and --campaign-report need --headless");
    if (autopilot && report)
        return usage(err, "give --autopilot or --campaign-report, not both");
    // The bot is always handed o.scene, and its default is the game's first scene, not a level.
    if (autopilot && !sceneGiven)
        return usage(err, "--autopilot needs --scene with the level to play");
    if (straight && !autopilot)
        return usage(err, "--straight goes with --autopilot");
    // Without a path every run of the report opens a fresh store in memory, so no ship starts with
    // the coins or levels won by another.
    if (report && o.store)
        return usage(err, "--campaign-report plays on stores of its own; drop --store");
    // Each run would write to the same path.
    if (report && o.record)
        return usage(err, "--campaign-report plays many runs; --record takes one");
    if (autopilot || report) {
        AutopilotOptions ao;
        ao.scene = o.scene;
        ao.ship = ship;
        ao.straight = straight;
        ao.seed = o.seed;
        ao.programDir = o.programDir;
        ao.store = o.store;
        ao.record = o.record;
        // Limited to a single attempt; in a report the trace lines would land between the rows of
        // the table.
        if (o.trace && autopilot)
            ao.trace = &out;
        // Otherwise the 0.02 s of AutopilotOptions stands. Copying o.dt unconditionally would give
        // the bot the headless default of 1/60 instead.
        if (dtGiven)
            ao.dt = o.dt;
        // The status is 0 however the levels went: a level that no ship completes is a row in the
        // table, not a failure of the command.
        if (report) {
            printCampaignReport(ao, out);
            return 0;
        }
        AutopilotResult r = runAutopilot(ao);
        // The notes go to the error stream, which keeps them out of the result line for whoever
        // reads the output.
        for (const std::string& note : r.storeNotes)
            err << "seaward: " << note << "\n";
        out << resultLine(r) << "\n";
        if (!r.loaded)
            return 3;
        // Checked before the outcome, so a completed level whose recording could not be written
        // returns 5, not 0. The result line has been printed by then.
        if (!r.recordError.empty()) {
            err << "seaward: " << r.recordError << "\n";
            return 5;
        }
        // A crash, a timeout and a ship that parked without its completion taking effect all give
        // 1.
        return r.completed() ? 0 : 1;
    }
    // Every run sets it, so that one run's choice never carries over to the next.
    HouseAds::setDefaultMode(ads);
    // Without --headless the window comes first. If the build has none, an option that needs it is
    // an error, and a command line without such options goes on to the headless run below.
    if (!headless) {
        if (windowRunner())
            return windowRunner()(w, out, err);
        if (!windowOnly.empty())
            return usage(err, windowOnly + " needs the window, which this build has not");
        // A build without the window runs the game headless in real time.
        o.realTime = true;
    }
    return runHeadless(o, out, err);
}

// Replaces any runner installed before. runCli looks it up only when it is about to start a run,
// so installing it at any time before that call is enough.
void setWindowRunner(WindowRunner runner) {
    windowRunner() = std::move(runner);
}

// Drops the program's own name, so that args[0] is the first word the user typed, as the test for
// "store" expects.
int runCli(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runCli(args, std::cout, std::cerr);
}

}  // namespace sw::app
