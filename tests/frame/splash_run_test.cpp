// The program run from the outside: a headless, traced run of the first scene on a fresh store
// moves on to the main menu and leaves the first-run defaults on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/cli.h"
#include "build_settings.h"
#include "platform/store/settings_store.h"
#include "support/program_assets.h"

namespace game {
namespace {

class SplashRun : public ProgramAssets {
protected:
    SplashRun() : ProgramAssets("splash") {}
};

TEST_F(SplashRun, MovesOnToTheMainMenuWithTheDefaultsStored) {
    std::string store = (dir / "store.db").string();
    std::ostringstream out, err;
    int code = sw::app::runCli(
        {"--headless", "--scene", "Splash", "--seconds", "3", "--trace", "--store", store}, out,
        err);
    ASSERT_EQ(code, 0) << err.str();
    // The title card shows 2.5 s; the menu comes in at the start of the next frame. The ad
    // service starts with the first scene and shows its banner; nothing else is logged: every
    // clip, reference and binding of the shipped scenes resolves.
    EXPECT_EQ(out.str(), std::string("t=0.000 load Splash\n"
                                     "t=0.017 scene Splash\n"
                                     "t=0.017 ad facade initialise\n"
                                     "t=0.017 ad video initialise ") +
                             sw::build::kAdGameId +
                             "\n"
                             "t=0.017 ad banner show top\n"
                             "t=0.017 log Banner Top\n"
                             "t=2.517 load MainMenu\n"
                             "t=2.533 scene MainMenu\n"
                             "t=2.533 music-start Music1\n"
                             "t=2.533 sound AirPlane\n");

    auto stored = sw::SettingsStore::openFile(store);
    EXPECT_TRUE(stored->persistent());
    // The first-run defaults and the main menu's starting balance and rating-prompt markers.
    EXPECT_EQ(stored->entries().size(), 21u);
    EXPECT_EQ(stored->getInt("SetIntroCounter"), 1);
    EXPECT_EQ(stored->getInt("Car1"), 3);
    EXPECT_EQ(stored->getFloat("SetSoundVolume"), 1.0f);
    EXPECT_EQ(stored->getInt("TotalUnlockLevels"), 1);
}

}  // namespace
}  // namespace game
