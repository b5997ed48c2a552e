// Input scripts run on the run's own clock, which a pause does not hold: a script pauses a level
// from its HUD, waits and resumes it as a player would, while the trace keeps game time.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "support/program_assets.h"

namespace game {
namespace {

class ScriptClock : public ProgramAssets {
protected:
    ScriptClock() : ProgramAssets("script-clock") {}
};

TEST_F(ScriptClock, AScriptResumesThePausedGame) {
    const std::filesystem::path input = dir / "pause.input";
    std::ofstream(input) << "0.5 press HUD/MissionPanel/Box/StartButton\n"
                            "1.0 press HUD/InGameUI/PauseButton\n"
                            "3.0 press HUD/PausePanel/Box/ResumeButton\n";
    std::ostringstream out, err;
    ASSERT_EQ(sw::app::runCli({"--headless", "--scene", "Level1", "--seconds", "4", "--trace",
                               "--store", (dir / "store.db").string(), "--input", input.string()},
                              out, err),
              0)
        << err.str();
    const std::string trace = out.str();
    // The pause stops the level's music and the resume starts it again, two seconds later on the
    // run's clock and at the same game time, which stood still in between.
    const size_t paused = trace.find("t=1.000 music-stop Sea\n");
    ASSERT_NE(paused, std::string::npos) << trace;
    EXPECT_NE(trace.find("t=1.000 music-start Sea\n", paused), std::string::npos) << trace;
}

}  // namespace
}  // namespace game
