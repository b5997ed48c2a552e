// The program run from the outside: a first start on a fresh store, played headless through a
// timed input script from the first scene through the main menu, ship selection (buying a ship,
// watching an unlock video) and level selection to the loading screen; and the flag that says
// what the house ads do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "platform/store/settings_store.h"
#include "support/program_assets.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the whole program in-process through runCli, feeding it a timed input script and a settings
// file, then judges it from outside by its exit code, its printed trace and the values left in
// that file. Both tests write their files under the fixture's dir, and each run that plays gets a
// store of its own, so it begins from the starting balance. The store is opened again only after
// runCli has returned, so the values checked are those that reached the disk.
class MenuChain : public ProgramAssets {
protected:
    MenuChain() : ProgramAssets("menus") {}
};

TEST_F(MenuChain, FromTheFirstStartToTheLoadingScreen) {
    // Two presses of the right arrow go from ship 0 to ship 2. The gap from 5.5 to 11.0 leaves the
    // unlock video time to finish before the next press.
    const char* script =
        "# main menu (from 2.53 s): on to ship selection\n"
        "3.0 press MenuCanvas/MenuPage/Play\n"
        "# ship 2: buy it with the starting 1000 coins\n"
        "3.5 press SelectionCanvas/ShipSelectionPage/BTN_RIGHT\n"
        "4.0 press SelectionCanvas/ShipSelectionPage/BTN_RIGHT\n"
        "4.5 press SelectionCanvas/ShipSelectionPage/Offers/BuyCar\n"
        "# ship 3: watch one unlock video to its end\n"
        "5.0 press SelectionCanvas/ShipSelectionPage/BTN_RIGHT\n"
        "5.5 press SelectionCanvas/ShipSelectionPage/Offers/WatchVideoBtn\n"
        "# back to ship 2 and play it\n"
        "11.0 press SelectionCanvas/ShipSelectionPage/BTN_LEFT\n"
        "11.5 press SelectionCanvas/ShipSelectionPage/Offers/PlayBtn\n"
        "# level 1, then close the interstitial over the loading screen\n"
        "12.0 press LevelCanvas/LevelGroup0/Cell1/Button\n"
        "12.5 press HouseAds/Interstitial/Card/Close\n";
    const fs::path input = dir / "menus.input";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the program reads it.
    std::ofstream(input) << script;

    const std::string store = (dir / "store.db").string();
    std::ostringstream out, err;
    // Fifteen seconds leave 2.5 after the last press for the loading screen to request Level1.
    int code = sw::app::runCli({"--headless", "--scene", "Splash", "--seconds", "15", "--trace",
                                "--store", store, "--input", input.string()},
                               out, err);
    ASSERT_EQ(code, 0) << err.str();
    const std::string trace = out.str();
    // Searches the whole trace each time, so these checks prove that a line occurred, not in which
    // order.
    auto has = [&trace](const std::string& line) { return trace.find(line) != std::string::npos; };
    // The screens' own lines: ship 2 locked with five videos to go, ship 3 with seven, then six.
    EXPECT_TRUE(has("scene ShipSelection"));
    EXPECT_TRUE(has("log 5getVideoCounter"));
    EXPECT_TRUE(has("log 7getVideoCounter"));
    EXPECT_TRUE(has("ad video show rewardedVideo"));
    EXPECT_TRUE(has("ad video result Finished"));
    EXPECT_TRUE(has("log Reward Type Unlock"));
    EXPECT_TRUE(has("log 6getVideoCounter"));
    EXPECT_TRUE(has("scene LevelSelection"));
    EXPECT_TRUE(has("ad banner hide"));
    EXPECT_TRUE(has("log Interstitial ad has been closed."));
    EXPECT_TRUE(has("scene Loading"));
    EXPECT_TRUE(has("sound Horn"));
    EXPECT_TRUE(has("load Level1")) << trace;

    auto stored = sw::SettingsStore::openFile(store);
    // Ship 2 took all 1000 coins, and the unlock video for ship 3 paid none back.
    EXPECT_EQ(stored->getInt("TotalCoins"), 0);
    EXPECT_EQ(stored->getInt("Car2"), 0);
    // One video watched: seven to go became six.
    EXPECT_EQ(stored->getInt("Car3"), 6);
    EXPECT_EQ(stored->getInt("CarIndex"), 2);
    EXPECT_EQ(stored->getInt("CurrentLevel"), 1);
    EXPECT_EQ(stored->getInt("MedalLevel1"), 0);
    EXPECT_EQ(stored->getInt("SetIntroCounter"), 1);
}

// The command line chooses what the house ads do; a run without the flag is back to ready.
TEST_F(MenuChain, TheAdsFlagDecidesHowAFreeCoinsVideoEnds) {
    const fs::path input = dir / "coins.input";
    std::ofstream(input) << "0.5 press MenuCanvas/MenuPage/FreeCoins\n";
    struct Case {
        std::vector<std::string> flag;
        int coins;
        const char* line;
    };
    // The run without a flag directly follows the skip run, so a setting left over in the process
    // would show as 1000 coins instead of 1500. With none, the reward line is logged yet the
    // balance stays at 1000, so that line alone does not prove a payment.
    const Case cases[] = {
        {{"--ads", "skip"}, 1000, "ad video result Skipped"},
        {{}, 1500, "ad video result Finished"},
        {{"--ads", "fail"}, 1000, "ad video result Failed"},
        {{"--ads", "none"}, 1000, "log Reward Type Coins"},
        {{"--ads", "ready"}, 1500, "ad video result Finished"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Numbered stores, coins0.db to coins4.db, keep the 500 coins earned in one run out of the
        // next.
        const std::string store = (dir / ("coins" + std::to_string(run++) + ".db")).string();
        // The press comes at 0.5, which leaves 6.5 seconds for the video to end and pay.
        std::vector<std::string> args = {"--headless", "--scene",     "MainMenu", "--seconds",
                                         "7",          "--trace",     "--store",  store,
                                         "--input",    input.string()};
        args.insert(args.end(), c.flag.begin(), c.flag.end());
        std::ostringstream out, err;
        ASSERT_EQ(sw::app::runCli(args, out, err), 0) << err.str();
        EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str();
        EXPECT_EQ(sw::SettingsStore::openFile(store)->getInt("TotalCoins"), c.coins);
    }
    // "Ready" with a capital is refused too: the values are matched by exact case.
    for (const char* bad : {"maybe", "Ready"}) {
        std::ostringstream out, err;
        EXPECT_EQ(sw::app::runCli({"--headless", "--ads", bad}, out, err), 2) << bad;
        EXPECT_NE(err.str().find("--ads needs ready, none, skip or fail"), std::string::npos);
    }
    // A flag with its value left out ends with the same code 2; the message is not checked here.
    std::ostringstream out, err;
    EXPECT_EQ(sw::app::runCli({"--headless", "--ads"}, out, err), 2);
}

}  // namespace
}  // namespace game
