// The program run from the outside with no pointer at all: a timed script of keys takes a fresh
// store from the first scene through the main menu, ship selection (over to ship 2 and buying
// it), level selection and the interstitial to Level1, drives it, and leaves through the pause
// panel back to ship selection and the main menu. The same script with a controller's button
// names does the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/cli.h"
#include "platform/store/settings_store.h"
#include "support/program_assets.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Written with the keyboard's names; a case may swap each for a controller button's name.
constexpr const char* kScript =
    "# the title card: any key goes on\n"
    "0.5 key return down\n"
    "0.6 key return up\n"
    "# main menu: the first arrow brings the focus up on Play, Return presses it\n"
    "1.5 key down down\n"
    "1.6 key down up\n"
    "2.0 key return down\n"
    "2.1 key return up\n"
    "# ship selection: over to the right arrow, on to ship 2, down to its price, buy, play\n"
    "3.0 key right down\n"
    "3.1 key right up\n"
    "3.5 key return down\n"
    "3.6 key return up\n"
    "4.0 key return down\n"
    "4.1 key return up\n"
    "4.5 key down down\n"
    "4.6 key down up\n"
    "5.0 key return down\n"
    "5.1 key return up\n"
    "5.5 key return down\n"
    "5.6 key return up\n"
    "# level selection: level 1; then the interstitial over the loading screen, closed\n"
    "6.5 key return down\n"
    "6.6 key return up\n"
    "7.5 key escape down\n"
    "7.6 key escape up\n"
    "# Level1: start from the mission panel, then full ahead for three seconds\n"
    "13.0 key return down\n"
    "13.1 key return up\n"
    "13.5 key up down\n"
    "16.5 key up up\n"
    "# pause, down past settings to the exit, out to ship selection, back to the main menu\n"
    "17.0 key escape down\n"
    "17.1 key escape up\n"
    "17.5 key down down\n"
    "17.6 key down up\n"
    "18.0 key down down\n"
    "18.1 key down up\n"
    "18.2 key down down\n"
    "18.3 key down up\n"
    "18.5 key return down\n"
    "18.6 key return up\n"
    "20.0 key escape down\n"
    "20.1 key escape up\n";

class KeysOnlyRun : public ProgramAssets {
protected:
    KeysOnlyRun() : ProgramAssets("keys") {}
};

TEST_F(KeysOnlyRun, FromTheFirstStartThroughABoughtShipToLevel1AndBack) {
    const std::map<std::string, std::string> keyboard;
    const std::map<std::string, std::string> controller = {
        {"return", "pad-a"},  {"escape", "pad-b"},  {"up", "pad-up"},
        {"down", "pad-down"}, {"left", "pad-left"}, {"right", "pad-right"}};
    const std::pair<const char*, const std::map<std::string, std::string>*> cases[] = {
        {"keyboard", &keyboard}, {"controller", &controller}};
    for (const auto& [name, names] : cases) {
        SCOPED_TRACE(name);
        std::string script = kScript;
        for (const auto& [key, button] : *names)
            script =
                std::regex_replace(script, std::regex(" key " + key + " "), " key " + button + " ");
        ASSERT_EQ(script.find(" press "), std::string::npos);
        const fs::path input = dir / (std::string(name) + ".input");
        std::ofstream(input) << script;

        const std::string store = (dir / (std::string(name) + ".db")).string();
        std::ostringstream out, err;
        int code = sw::app::runCli({"--headless", "--scene", "Splash", "--seconds", "22", "--trace",
                                    "--store", store, "--input", input.string()},
                                   out, err);
        ASSERT_EQ(code, 0) << err.str();
        const std::string trace = out.str();
        // Each of these after the one before.
        size_t at = 0;
        for (const char* line :
             {"scene MainMenu", "scene ShipSelection", "log 5getVideoCounter",
              "log 0getVideoCounter", "scene LevelSelection", "ad interstitial show",
              "ad interstitial closed", "scene Level1",
              // the boat controller gathering speed under the lever: the ship is driven
              "log m_FinalSpeed", "scene ShipSelection", "log BTN_BACK", "scene MainMenu"}) {
            size_t found = trace.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << " after " << at << "\n" << trace;
            at = found;
        }

        auto stored = sw::SettingsStore::openFile(store);
        EXPECT_EQ(stored->getInt("Car2"), 0) << "ship 2 bought";
        EXPECT_EQ(stored->getInt("TotalCoins"), 0) << "for the starting 1000 coins";
        EXPECT_EQ(stored->getInt("CarIndex"), 2);
        EXPECT_EQ(stored->getInt("CurrentLevel"), 1);
        EXPECT_EQ(stored->getInt("HelpPref"), 1) << "the level was started";
    }
}

}  // namespace
}  // namespace game
