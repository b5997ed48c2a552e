// The best run's ghost only shows: the bot's run of the first level with a ghost sailing through
// its checkpoints, hazards and the ship's own course plays out exactly as without one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/autopilot.h"
#include "level/best_run.h"
#include "replay/pose_track.h"

namespace {

using sw::app::AutopilotOptions;
using sw::app::AutopilotResult;

// Due north from the spawn point at 8 m/s, through the course's checkpoints and past its end.
replay::PoseTrack upTheCourse() {
    replay::PoseTrack track;
    for (int i = 0; i <= 300; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        track.add({t, sw::Vec3(0.0f, 0.0f, 8.0f * t), sw::kIdentity});
    }
    for (float t : {20.0f, 50.0f, 90.0f, 130.0f})
        track.addSplit(t);
    return track;
}

struct BotRun {
    std::string line;
    std::string trace;
};

BotRun botRun() {
    AutopilotOptions o;
    o.scene = "Level1";
    o.dt = 0.02;
    o.programDir = SEAWARD_BINARY_DIR;
    std::ostringstream trace;
    o.trace = &trace;
    AutopilotResult r = runAutopilot(o);
    EXPECT_TRUE(r.loaded) << r.error;
    return {sw::app::resultLine(r), trace.str()};
}

TEST(GhostInABotRun, TheRunIsTheSameWithTheGhostAsWithout) {
    const BotRun alone = botRun();
    int asked = 0;
    game::setBestRunSource([&asked](sw::Engine&, int level) {
        EXPECT_EQ(level, 1);
        ++asked;
        return std::optional<replay::PoseTrack>(upTheCourse());
    });
    const BotRun raced = botRun();
    game::setBestRunSource({});
    EXPECT_EQ(asked, 1);
    EXPECT_NE(alone.line.find("completed"), std::string::npos) << alone.line;
    EXPECT_EQ(raced.line, alone.line);
    // Every event of the game and the bot's course, timed, as the trace prints them.
    EXPECT_EQ(raced.trace, alone.trace);
}

}  // namespace
