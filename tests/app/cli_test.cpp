// The command line: exit codes, the trace format, and input scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "app/input_script.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"

namespace sw {
namespace {

// Writes a line when it starts and another half a second later.
class Talker : public Component {
public:
    void start() override {
        Log::line("hello");
        // The string must match the operation name registered in SetUpTestSuite().
        invoke("Later", 0.5f);
    }
    void Later() {
        Log::line("later");
        // An event, unlike a line, shows up only in a traced run; TraceStampsEveryLineAndEvent
        // relies on the difference.
        Log::event(EventKind::Url, "https://example.org/");
    }
};

// Runs the command line inside the test process and captures both of its streams. Each test gets
// an empty directory for its store and scripts, removed again afterwards.
class Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The fixture scenes name Talker, so the type has to be known before the first run loads
        // one.
        registerType<Talker>("Talker").op("Later", &Talker::Later);
        setenv("SEAWARD_ASSETS", SEAWARD_FIXTURES, 1);
    }
    Cli() {
        // The process id keeps test processes running side by side out of each other's files.
        // Tests within one process reuse the name, one after another.
        dir = std::filesystem::temp_directory_path() / ("seaward-cli-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Only the path is made here; no store file exists until a run writes one.
        store = (dir / "store.db").string();
    }
    ~Cli() override { std::filesystem::remove_all(dir); }
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so that assertions see the output of the latest run
        // alone.
        out.str("");
        err.str("");
        return app::runCli(args, out, err);
    }
    std::filesystem::path dir;
    std::string store;
    std::ostringstream out, err;
};

// The codes in the table: 0 for a completed command, 2 for a command line that is refused, 3 for a
// scene that cannot be run as asked.
TEST_F(Cli, ExitCodes) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // The cases that run a scene to code 0 name the fixture's store, so they do not touch the
    // default one. The numeric limits are tested from both sides: a frame time of 0.0001 or 1
    // passes, 0.00009 or 1.01 is refused.
    std::vector<Case> cases = {
        {{"--help"}, 0},
        {{"--version"}, 0},
        {{"--headless", "--scene", "Talk", "--frames", "2", "--store", store}, 0},
        // A headless run prints its diagnostics anyway; --verbose is no error there.
        {{"--headless", "--verbose", "--scene", "Talk", "--frames", "2", "--store", store}, 0},
        {{"--headless", "--scene", "Nowhere", "--frames", "2", "--store", store}, 3},
        {{"--headless", "--scene", "BadTalk", "--frames", "2", "--store", store}, 3},
        {{"--headless", "--frames", "-1"}, 2},
        {{"--headless", "--frames", "2", "--seconds", "1"}, 2},
        {{"--headless", "--dt", "0"}, 2},
        {{"--headless", "--scene"}, 2},
        {{"--bogus"}, 2},
        {{"store", "bogus"}, 2},
        {{"--autopilot", "--scene", "Talk"}, 2},
        {{"--headless", "--autopilot"}, 2},
        {{"--headless", "--autopilot", "--scene", "Talk", "--ship", "6"}, 2},
        {{"--headless", "--straight", "--scene", "Talk"}, 2},
        {{"--headless", "--autopilot", "--campaign-report", "--scene", "Talk"}, 2},
        {{"--headless", "--autopilot", "--scene", "Nowhere"}, 3},
        {{"--headless", "--autopilot", "--scene", "Talk"}, 3},
        {{"--headless", "--campaign-report", "--store", store}, 2},
        {{"--headless", "--campaign-report", "--record", "run.swr"}, 2},
        {{"--headless", "--record"}, 2},
        {{"--replay"}, 2},
        // A replay's run is its recording's.
        {{"--replay", "run.swr", "--headless", "--scene", "Talk"}, 2},
        {{"--replay", "run.swr", "--headless", "--seed", "3"}, 2},
        {{"--replay", "run.swr", "--headless", "--record", "again.swr"}, 2},
        {{"--replay", "run.swr", "--headless", "--screenshot", "a.png"}, 2},
        // Bounds the loop can honour: a frame time a float holds, counts its counters hold.
        {{"--headless", "--scene", "Talk", "--dt", "0.0001", "--frames", "2", "--store", store}, 0},
        {{"--headless", "--scene", "Talk", "--dt", "1", "--seconds", "2", "--store", store}, 0},
        {{"--headless", "--scene", "Talk", "--seconds", "0", "--store", store}, 0},
        {{"--headless", "--dt", "1e-300", "--seconds", "0.001"}, 2},
        {{"--headless", "--dt", "1e-50"}, 2},
        {{"--headless", "--dt", "0.00009"}, 2},
        {{"--headless", "--dt", "1.01"}, 2},
        {{"--headless", "--seconds", "1e19"}, 2},
        {{"--headless", "--seconds", "1000001"}, 2},
        {{"--headless", "--seconds", "inf"}, 2},
        {{"--headless", "--frames", "100000001"}, 2},
        {{"--headless", "--frames", "99999999999999999999"}, 2},
    };
    for (auto& c : cases) {
        std::string joined;
        for (auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(run(c.args), c.code) << joined << "\n" << err.str();
        // The usage text is required only for code 2; for the other codes the table checks nothing
        // but the number.
        if (c.code == 2) {
            EXPECT_NE(err.str().find("usage: seaward"), std::string::npos) << joined;
        }
    }
    // Run again because err holds only the last case of the table. The message has to lead the
    // scene's author to the file, the place in it and the type that lacks the field.
    run({"--headless", "--scene", "BadTalk", "--frames", "2", "--store", store});
    EXPECT_NE(
        err.str().find("BadTalk.json: at objects[0].components[0].volume: Talker has no field"),
        std::string::npos)
        << err.str();
}

TEST_F(Cli, TraceStampsEveryLineAndEvent) {
    ASSERT_EQ(run({"--headless", "--scene", "Talk", "--seconds", "1", "--trace", "--store", store}),
              0)
        << err.str();
    // Loading is stamped 0, while the scene event and start() come with the first frame at 0.017.
    // The call delayed by 0.5 s therefore lands on 0.517, and its line and its event share that
    // stamp.
    EXPECT_EQ(out.str(),
              "t=0.000 load Talk\n"
              "t=0.017 scene Talk\n"
              "t=0.017 log hello\n"
              "t=0.517 log later\n"
              "t=0.517 url https://example.org/\n");
    // The same run without --trace prints the bare lines: no stamps, no load or scene entries and
    // no url event.
    ASSERT_EQ(run({"--headless", "--scene", "Talk", "--seconds", "1", "--store", store}), 0);
    EXPECT_EQ(out.str(), "hello\nlater\n");
}

TEST_F(Cli, StoreCommandsShareTheFileWithTheGame) {
    EXPECT_EQ(run({"store", "set", "CarIndex", "int", "2", "--store", store}), 0);
    EXPECT_EQ(run({"store", "set", "SetMusicVolume", "float", "0.5", "--store", store}), 0);
    // The values were set by two separate runs, so the dump shows that they reached the file and
    // were read back with their types.
    EXPECT_EQ(run({"store", "dump", "--store", store}), 0);
    EXPECT_EQ(out.str(), "CarIndex int 2\nSetMusicVolume float 0.5\n");
}

TEST_F(Cli, InputScriptsAreCheckedLineByLine) {
    // Six lines give four events, since the comment and the blank line are skipped. The touch at
    // 0.1 is written after the key at 0.5, so the parser has to reorder them.
    app::InputScript ok = app::parseInputScript(
        "# a comment\n\n0.5 key space down\n0.1 touch-down 10 20\n0.5 press HUD/Pause\n"
        "1 slider HUD/Gear 0.25\n",
        "in.txt");
    // These two stop the test on failure, because the indexing below needs four events.
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.events.size(), 4u);
    EXPECT_EQ(ok.events[0].verb, app::InputEvent::Verb::TouchDown);  // sorted by time
    EXPECT_EQ(ok.events[1].target, "space");  // equal times keep the file's order
    EXPECT_EQ(ok.events[2].target, "HUD/Pause");
    EXPECT_FLOAT_EQ(ok.events[3].value, 0.25f);

    // Each text breaks one rule: a time that is no number, an unknown verb, an unknown key state,
    // a missing coordinate, a negative time, a value that is no number.
    for (const char* bad : {"x key a down", "1 jump", "1 key a sideways", "1 touch-down 1",
                            "-1 key a down", "1 slider HUD/Gear lots"}) {
        app::InputScript s = app::parseInputScript(std::string("0 key a up\n") + bad, "in.txt");
        EXPECT_EQ(s.error.rfind("in.txt:2: ", 0), 0u) << bad << " -> " << s.error;
        EXPECT_TRUE(s.events.empty());
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // run reads it.
    std::ofstream(dir / "bad.txt") << "1 fly away\n";
    EXPECT_EQ(run({"--headless", "--scene", "Talk", "--frames", "1", "--store", store, "--input",
                   (dir / "bad.txt").string()}),
              2);
}

// A touch may name its finger, so that two can hold two controls at once; the mouse's pointer 0
// is the default. The wheel scrolls by notches.
TEST_F(Cli, TouchesNameTheirFingerAndTheWheelScrollsByNotches) {
    app::InputScript ok = app::parseInputScript(
        "0 touch-down 10 20\n0 touch-down 30 40 1\n0.5 touch-move 35 45 10\n1 touch-up 35 45 1\n"
        "1 scroll -2\n1.5 scroll 0.5\n",
        "in.txt");
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    ASSERT_EQ(ok.events.size(), 6u);
    // The first touch names no finger and gets 0. The third uses 10, the highest number accepted
    // here; 11 is refused below.
    const int pointers[] = {0, 1, 10, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ok.events[i].pointer, pointers[i]) << i;
    EXPECT_EQ(ok.events[3].verb, app::InputEvent::Verb::TouchUp);
    EXPECT_EQ(ok.events[4].verb, app::InputEvent::Verb::Scroll);
    EXPECT_FLOAT_EQ(ok.events[4].value, -2.0f);
    EXPECT_FLOAT_EQ(ok.events[5].value, 0.5f);

    // Finger numbers must be whole and within 0 to 10, with nothing after them. A scroll takes
    // exactly one number, and nan does not count as one.
    for (const char* bad : {"1 touch-down 1 2 11", "1 touch-down 1 2 -1", "1 touch-move 1 2 one",
                            "1 touch-up 1 2 1.5", "1 touch-down 1 2 1 1", "1 scroll",
                            "1 scroll lots", "1 scroll 1 2", "1 scroll nan"}) {
        app::InputScript s = app::parseInputScript(std::string("0 key a up\n") + bad, "in.txt");
        EXPECT_EQ(s.error.rfind("in.txt:2: ", 0), 0u) << bad << " -> " << s.error;
        EXPECT_TRUE(s.events.empty()) << bad;
    }
}

// Without --store the bot plays on a store in memory and leaves the player's alone.
TEST_F(Cli, TheBotWithoutAStoreLeavesTheDefaultStoreAlone) {
    // SEAWARD_STORE names the default store. The file does not exist beforehand, so finding it
    // after the run would mean that the bot had used it.
    const std::filesystem::path fallback = dir / "default.db";
    setenv("SEAWARD_STORE", fallback.c_str(), 1);
    EXPECT_EQ(run({"--headless", "--autopilot", "--scene", "Talk"}), 3);
    // Cleared before the check, so that later tests in this process do not inherit the path.
    unsetenv("SEAWARD_STORE");
    EXPECT_FALSE(std::filesystem::exists(fallback));
}

// A script that cannot be read is refused in one line, not played as an empty one.
TEST_F(Cli, UnreadableInputScriptsAreRefused) {
    // Two ways to fail: the missing file cannot be opened, whereas a directory can be opened on
    // Linux and fails only when it is read.
    for (const std::filesystem::path& input : {dir, dir / "missing.txt"}) {
        EXPECT_EQ(run({"--headless", "--scene", "Talk", "--frames", "1", "--store", store,
                       "--input", input.string()}),
                  2)
            << input;
        const std::string error = err.str();
        EXPECT_NE(error.find(": cannot be read"), std::string::npos) << error;
        // A single line break also means that no usage text follows the message.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        // Talker prints a line as soon as it starts, so empty output shows that the scene was
        // never played.
        EXPECT_EQ(out.str(), "") << "the scene ran";
    }
}

// Error lines quote what they echo: control characters escaped, long text cut, on one line.
TEST_F(Cli, ErrorLinesQuoteTheTextTheyEcho) {
    // 1 << 20 is 1,048,576 characters, far beyond the 300 allowed for a whole error line below.
    const std::string huge(1 << 20, 'z');
    const std::string escape = "\x1b[2J\x1b[31mred\nsecond line";
    const std::string word = "\x1b[2J\x1b[31mred\x07";  // a script word holds no white space
    std::ofstream(dir / "huge.txt") << "1 " << huge << "\n";
    std::ofstream(dir / "escape.txt") << "1 " << word << "\n";
    // Here the word stands where the time belongs, which takes the parser down a different error
    // path from the unknown verbs above.
    std::ofstream(dir / "time.txt") << word << " key a down\n";
    // The line break is in the file's name this time, because the message echoes the name as well
    // as the script's text.
    const std::filesystem::path newline = dir / "two\nlines.txt";
    std::ofstream(newline) << "1 fly away\n";
    auto script = [&](const std::filesystem::path& file) {
        return std::vector<std::string>{"--headless", "--scene", "Talk",    "--frames",   "1",
                                        "--store",    store,     "--input", file.string()};
    };
    struct Case {
        std::vector<std::string> args;
        std::string shown;  // what the line shows of the offending text
    };
    // The doubled backslashes stand for a literal backslash in the output: the escape byte must
    // appear as the four characters \x1b. The zzzz entries have no closing quote, as the text may
    // be cut anywhere after that.
    const std::vector<Case> cases = {
        {{"--headless", escape}, "unknown option \"\\x1b[2J\\x1b[31mred\\nsecond line\""},
        {{"--headless", huge}, "unknown option \"zzzz"},
        {script(dir / "huge.txt"), "unknown verb \"zzzz"},
        {script(dir / "escape.txt"), "unknown verb \"\\x1b[2J\\x1b[31mred\\x07\""},
        {script(dir / "time.txt"), "bad time \"\\x1b[2J\\x1b[31mred\\x07\""},
        {script(newline), "two\\nlines.txt\":1: unknown verb \"fly\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.shown;
        const std::string line = err.str().substr(0, err.str().find('\n'));
        EXPECT_NE(line.find(c.shown), std::string::npos) << line.substr(0, 300);
        EXPECT_LT(line.size(), 300u) << c.shown;
        // The raw escape byte would let the echoed text drive the terminal, here clearing the
        // screen and turning it red.
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << c.shown;
        // Nothing of the text spills onto further lines: only the usage text may follow.
        const std::string rest = err.str().substr(line.size() + 1);
        EXPECT_TRUE(rest.empty() || rest.rfind("usage: seaward", 0) == 0) << rest.substr(0, 300);
    }
}

// Script times are on the run's clock, frames times the frame time: a hundred frames of 0.01 s
// reach 1 s, though a hundred float frame times add up to a hair under it.
TEST_F(Cli, ScriptTimesCountFramesTimesTheFrameTime) {
    // The event falls on the very end of the run, 100 * 0.01 = 1 s. With a clock that summed float
    // frame times it would still be waiting when the last frame ends.
    std::ofstream(dir / "late.txt") << "1 press Nowhere\n";
    ASSERT_EQ(run({"--headless", "--scene", "Talk", "--dt", "0.01", "--frames", "100", "--store",
                   store, "--input", (dir / "late.txt").string()}),
              0)
        << err.str();
    // No object has this name, so the complaint proves that the event was played. The run still
    // ends with 0: a press without a target is reported, not fatal.
    EXPECT_NE(out.str().find("press \"Nowhere\": no such object"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace sw
