// Recorded runs of the first level played back: a scripted run and a bot run replay to the same
// end (every body's pose, the stored values, the bot's result line), a replay that strays is
// told, a refused file is one line, and a window's attempt recorded from the frame its level took
// effect, in the middle of a run, replays as recorded too.
#include "app/replay_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/autopilot.h"
#include "app/headless.h"
#include "app/session.h"
#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/ui/ui_service.h"
#include "replay/attempt_keeper.h"
#include "replay/recording_file.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

class Replays : public ::testing::Test {
protected:
    Replays() { fs::create_directories(dir_); }
    ~Replays() override { fs::remove_all(dir_); }

    struct Played {
        int status;
        std::string out;
        std::string err;
    };
    Played replay(const fs::path& file) {
        std::ostringstream out, err;
        const int status = runReplay({file, SEAWARD_BINARY_DIR, false}, out, err);
        return {status, out.str(), err.str()};
    }
    static std::string firstLine(const std::string& text) {
        return text.substr(0, text.find('\n'));
    }
    replay::Recording read(const fs::path& file) {
        replay::ReadResult r = replay::readRecording(file);
        EXPECT_TRUE(r.recording) << r.error;
        return r.recording ? *r.recording : replay::Recording{};
    }

    fs::path dir_ = fs::temp_directory_path() / ("seaward-replays-" + std::to_string(getpid()));
};

// The bot's run: its result line and the checkpoints it passed.
std::string botRun(const fs::path& record, int& checkpoints) {
    AutopilotOptions o;
    o.scene = "Level1";
    o.programDir = SEAWARD_BINARY_DIR;
    o.record = record;
    AutopilotResult r = runAutopilot(o);
    EXPECT_TRUE(r.recordError.empty()) << r.recordError;
    checkpoints = r.checkpoints;
    return resultLine(r);
}

// A player's first seconds, from a script: start, full ahead, a turn to the right and back.
std::string scriptedRun(const fs::path& dir, const fs::path& record) {
    const fs::path script = dir / "drive.txt";
    std::ofstream(script) << "0.5 press HUD/MissionPanel/Box/StartButton\n"
                             "1.0 key w down\n2.0 key w up\n"
                             "2.5 key d down\n3.5 key d up\n4.0 key a down\n4.4 key a up\n";
    HeadlessOptions o;
    o.scene = "Level1";
    o.seconds = 6.0;
    o.store = dir / "scripted.db";
    o.input = script;
    o.record = record;
    o.programDir = SEAWARD_BINARY_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str();
    return "";
}

TEST_F(Replays, ScriptedAndBotRunsEndAsRecorded) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&, int&)> record;
    };
    const std::vector<Case> cases = {
        {"bot", botRun},
        {"script", [this](const fs::path& f, int&) { return scriptedRun(dir_, f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".swr");
        int checkpoints = -1;
        const std::string line = c.record(file, checkpoints);
        const replay::Recording recorded = read(file);
        ASSERT_TRUE(recorded.checked);
        EXPECT_FALSE(recorded.track.empty());

        const Played played = replay(file);
        EXPECT_EQ(played.status, 0) << played.out << played.err;
        EXPECT_EQ(played.err, "");
        EXPECT_NE(played.out.find(": as recorded\n"), std::string::npos) << played.out;
        // A level attempt's replay says how it went, as the bot does.
        EXPECT_EQ(played.out.rfind("Level1 ship 0: limit ", 0), 0u) << played.out;
        if (!line.empty()) {
            EXPECT_EQ(firstLine(played.out), line);
            EXPECT_NE(line.find("completed"), std::string::npos) << line;
            EXPECT_EQ(static_cast<int>(recorded.track.splits().size()), checkpoints);
        }
    }
}

TEST_F(Replays, AReplayThatStraysIsTold) {
    const fs::path file = dir_ / "bot.swr";
    int checkpoints = 0;
    botRun(file, checkpoints);
    replay::Recording changed = read(file);
    // One frame a hair longer: the run goes on from a slightly different place.
    ASSERT_GT(changed.tape.frameTimes.size(), 300u);
    changed.tape.frameTimes[300] *= 1.001f;
    std::string error;
    ASSERT_TRUE(replay::writeRecording(file, changed, error)) << error;
    const Played played = replay(file);
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(played.out.find(": NOT as recorded ("), std::string::npos) << played.out;
}

TEST_F(Replays, ARefusedRecordingIsOneLine) {
    const fs::path file = dir_ / "cut.swr";
    std::ofstream(file, std::ios::binary) << "SWRP";
    const Played played = replay(file);
    EXPECT_EQ(played.status, 2);
    EXPECT_EQ(played.out, "");
    EXPECT_EQ(played.err, "seaward: \"" + file.string() + "\": cut short\n");
}

// As the window plays: the title card first, then the level, loaded while the clock and the random
// source have long moved on; the attempt kept when the game stops replays from the frame the level
// took effect.
TEST_F(Replays, AnAttemptRecordedInTheMiddleOfARunReplaysAsRecorded) {
    registerPlatformTypes();
    game::registerGameTypes();
    {
        EngineOptions o;
        o.assets = Assets::standard(SEAWARD_BINARY_DIR);
        o.store = SettingsStore::openFile(dir_ / "store.db");
        o.seed = 99;
        Engine engine(std::move(o));
        engine.store().setInt("HelpPref", 1);
        auto& keeper = engine.service<replay::AttemptKeeper>();
        keeper.start(dir_ / "replays", "Splash", false);
        ASSERT_TRUE(engine.scenes().loadScene("Splash"));
        // Frame times as a window gives them, never two quite alike.
        auto frames = [&engine](int n) {
            for (int i = 0; i < n; ++i)
                engine.frame(1.0f / 60.0f + 0.0007f * static_cast<float>(i % 5));
        };
        frames(45);
        ASSERT_TRUE(engine.scenes().loadScene("Level1"));
        frames(30);
        engine.service<UiService>().pressButton("HUD/MissionPanel/Box/StartButton");
        frames(20);
        engine.service<Input>().keyEvent("w", true);
        frames(120);
        engine.service<Input>().keyEvent("d", true);
        frames(40);
        keeper.stop();
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir_ / "replays"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename().string().rfind("attempt-", 0), 0u) << kept[0];
    const replay::Recording recorded = read(kept[0]);
    EXPECT_EQ(recorded.tape.scene, "Level1");
    EXPECT_EQ(recorded.tape.frameTimes.size(), 210u);
    EXPECT_GT(recorded.tape.start.time, 0.5);
    EXPECT_EQ(recorded.tape.events.size(), 3u);
    const Played played = replay(kept[0]);
    EXPECT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_NE(played.out.find(": as recorded\n"), std::string::npos) << played.out;
}

// The bot's completed run played again as a window would play it, with the attempts kept: the
// first completion of the level is its best, and replays as recorded from the frame its end
// panel showed; a run slower than the stored best is kept among the other attempts instead.
TEST_F(Replays, ACompletedAttemptIsKeptAsTheBestOnlyWhenItBeatsTheStoredBest) {
    const fs::path bot = dir_ / "bot.swr";
    int checkpoints = 0;
    botRun(bot, checkpoints);
    replay::Recording recording = read(bot);
    auto playKept = [&](const fs::path& folder) {
        Engine engine(ReplayRun::engineOptions(recording, SEAWARD_BINARY_DIR));
        std::ostringstream out;
        ReplayRun run(engine, recording, out);
        auto& keeper = engine.service<replay::AttemptKeeper>();
        keeper.start(folder, recording.tape.scene, false);
        std::string error;
        ASSERT_TRUE(run.start(error)) << error;
        while (!run.done()) {
            engine.frame(run.nextFrame());
            run.afterFrame();
        }
        keeper.stop();
    };
    auto names = [](const fs::path& folder) {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            found.push_back(e.path().filename().string());
        return found;
    };

    playKept(dir_ / "first");
    ASSERT_EQ(names(dir_ / "first"), std::vector<std::string>{"best-Level1.swr"});
    const Played best = replay(dir_ / "first" / "best-Level1.swr");
    EXPECT_EQ(best.status, 0) << best.out << best.err;
    EXPECT_NE(best.out.find(", completed, "), std::string::npos) << best.out;
    EXPECT_NE(best.out.find(": as recorded\n"), std::string::npos) << best.out;

    recording.tape.store.push_back({"BestTimeLevel1", true, 0, 30.0f});
    std::sort(recording.tape.store.begin(), recording.tape.store.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    playKept(dir_ / "slower");
    const std::vector<std::string> slower = names(dir_ / "slower");
    ASSERT_EQ(slower.size(), 1u);
    EXPECT_EQ(slower[0].rfind("attempt-", 0), 0u) << slower[0];
}

// A recording that cannot be written costs the player one warning, and the game goes on.
TEST_F(Replays, AnAttemptThatCannotBeKeptIsOneWarning) {
    registerPlatformTypes();
    game::registerGameTypes();
    const fs::path notAFolder = dir_ / "replays";
    std::ofstream(notAFolder) << "a file where the folder would be";
    EngineOptions o;
    o.assets = Assets::standard(SEAWARD_BINARY_DIR);
    Engine engine(std::move(o));
    LogCapture log;
    auto& keeper = engine.service<replay::AttemptKeeper>();
    keeper.start(notAFolder, "Level1", false);
    ASSERT_TRUE(engine.scenes().loadScene("Level1"));
    for (int i = 0; i < 10; ++i)
        engine.frame(0.02f);
    keeper.stop();
    std::vector<std::string> warnings;
    for (const PlatformEvent& e : log.events())
        if (e.kind == EventKind::Log && e.severity == Severity::Warning)
            warnings.push_back(e.detail);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("The recording of a level attempt was not kept: ", 0), 0u)
        << warnings[0];
}

}  // namespace
}  // namespace sw::app
