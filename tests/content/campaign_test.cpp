// Every level can be finished: the driving bot completes it within its time, with all three
// medals, with at least one of the six ships; and full throttle straight ahead finishes none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/campaign_report.h"

namespace {

using sw::app::AutopilotOptions;
using sw::app::AutopilotResult;
using sw::app::resultLine;
using sw::app::runAutopilot;

// A coarse frame time keeps the suite quick; physics steps at 0.02 s whatever the frame time.
constexpr double kFrame = 0.02;

AutopilotOptions options(int level, int ship) {
    AutopilotOptions o;
    o.scene = "Level" + std::to_string(level);
    o.ship = ship;
    o.dt = kFrame;
    o.assets = SEAWARD_ASSETS;
    return o;
}

std::vector<int> levels() {
    std::vector<int> out;
    for (int level = 1; level <= sw::app::kLevelCount; ++level)
        out.push_back(level);
    return out;
}

std::string levelName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

class EveryLevelByBot : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevelByBot, SomeShipCompletesItInTimeWithAllMedals) {
    std::string tried;
    for (int ship = 0; ship < sw::app::kShipCount; ++ship) {
        AutopilotResult r = runAutopilot(options(GetParam(), ship));
        ASSERT_TRUE(r.loaded) << r.error;
        ASSERT_EQ(r.checkpointTotal > 0, true);
        if (r.completed() && r.medals == 3) {
            EXPECT_LT(r.timeUsed, r.timeLimit);
            return;
        }
        tried += resultLine(r) + "\n";
    }
    FAIL() << "no ship completed the level with all medals:\n" << tried;
}

TEST_P(EveryLevelByBot, FullThrottleStraightAheadDoesNotComplete) {
    for (int ship : {0, 5}) {
        AutopilotOptions o = options(GetParam(), ship);
        o.straight = true;
        AutopilotResult r = runAutopilot(o);
        ASSERT_TRUE(r.loaded) << r.error;
        EXPECT_FALSE(r.completed()) << resultLine(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, EveryLevelByBot, ::testing::ValuesIn(levels()), levelName);

}  // namespace
