// The main menu: the starting balance given once, the menu music and the aeroplane every 12 s,
// the volumes stored and handed to the sound manager, the settings page, the buttons, and the
// notice while progress cannot be saved.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "build_settings.h"
#include "menu_world.h"
#include "menus/main_menu_handler.h"
#include "platform/audio/sound_manager.h"
#include "platform/ui/slider.h"

namespace game {
namespace {

constexpr const char* kCoins = "MenuCanvas/MenuPage/CoinBar/TotalCoins";
constexpr const char* kSound = "MenuCanvas/SettingPage/Box/SoundSlider";
constexpr const char* kMusic = "MenuCanvas/SettingPage/Box/MusicSlider";

class MainMenu : public MenuWorld {
protected:
    sw::Slider& slider(const char* path) { return *object(path).getComponent<sw::Slider>(); }
    sw::SoundManager& sound() { return engine->service<sw::SoundManager>(); }
};

TEST_F(MainMenu, GivesTheStartingBalanceOnceAndShowsWhatIsLeftAfterwards) {
    firstRun();
    open("MainMenu");
    EXPECT_EQ(textOf(kCoins), "1000");
    EXPECT_TRUE(store().hasKey("SetPlayerPref"));
    EXPECT_EQ(store().getInt("TotalCoins"), 1000);

    store().setInt("TotalCoins", 250);  // a ship bought elsewhere
    open("MainMenu");
    EXPECT_EQ(textOf(kCoins), "250");
    EXPECT_EQ(store().getInt("TotalCoins"), 250);
}

TEST_F(MainMenu, StartsTheMusicAndTheAeroplaneAtOnceThenEveryTwelveSeconds) {
    firstRun();
    open("MainMenu");
    EXPECT_EQ(log.count(sw::EventKind::MusicStart, "Music1"), 1);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "AirPlane"), 1);
    runFor(11.9);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "AirPlane"), 1);
    runFor(0.2);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "AirPlane"), 2);
    // Leaving the menu ends the repeating call.
    open("LevelSelection");
    runFor(13.0);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "AirPlane"), 2);
}

// Each slider stores its value at once and hands the stored value to the sound manager; the
// next start opens the slider where it was left.
TEST_F(MainMenu, VolumesAreStoredAppliedAndRestored) {
    struct Case {
        const char* slider;
        const char* key;
        float (sw::SoundManager::*applied)() const;
    };
    const Case cases[] = {{kSound, "SetSoundVolume", &sw::SoundManager::soundVolume},
                          {kMusic, "SetMusicVolume", &sw::SoundManager::musicVolume}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        firstRun();
        open("MainMenu");
        press("MenuCanvas/MenuPage/Settings");
        engine->service<sw::UiService>().setSlider(c.slider, 0.0f);
        frames(1);
        EXPECT_EQ(store().getFloat(c.key), 0.0f);
        EXPECT_EQ((sound().*c.applied)(), 0.0f);

        engine->service<sw::UiService>().setSlider(c.slider, 0.35f);
        frames(1);
        EXPECT_FLOAT_EQ(store().getFloat(c.key), 0.35f);
        EXPECT_FLOAT_EQ((sound().*c.applied)(), 0.35f);

        open("MainMenu");
        EXPECT_FLOAT_EQ(slider(c.slider).value(), 0.35f);
        store().setFloat(c.key, 1.0f);
    }
}

// A stored volume equal to the slider's authored value makes the slider report nothing; the
// menu still hands it to the sound manager.
TEST_F(MainMenu, AStoredVolumeEqualToTheAuthoredOneStillReachesTheSoundManager) {
    firstRun();
    sound().setSoundVolume(0.2f);
    sound().setMusicVolume(0.3f);
    open("MainMenu");
    EXPECT_EQ(slider(kSound).value(), 1.0f);
    EXPECT_EQ(sound().soundVolume(), 1.0f);
    EXPECT_EQ(sound().musicVolume(), 1.0f);
}

TEST_F(MainMenu, TheSettingsPageOpensAndClosesWithoutChangingAnything) {
    firstRun();
    open("MainMenu");
    EXPECT_TRUE(shown("MenuCanvas/MenuPage"));
    EXPECT_FALSE(shown("MenuCanvas/SettingPage"));
    const auto before = store().entries().size();
    press("MenuCanvas/MenuPage/Settings");
    EXPECT_TRUE(shown("MenuCanvas/SettingPage"));
    EXPECT_TRUE(shown("MenuCanvas/MenuPage"));
    press("MenuCanvas/SettingPage/Box/Back");
    EXPECT_FALSE(shown("MenuCanvas/SettingPage"));
    EXPECT_EQ(store().entries().size(), before);
    EXPECT_EQ(store().getInt("TotalCoins"), 1000);
    EXPECT_EQ(store().getFloat("SetSoundVolume"), 1.0f);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 2);
}

TEST_F(MainMenu, EachButtonClicksThenActs) {
    struct Case {
        const char* button;
        sw::EventKind kind;
        std::string detail;
    };
    const Case cases[] = {
        {"Play", sw::EventKind::Load, "ShipSelection"},
        {"MoreGames", sw::EventKind::Url, sw::build::kDeveloperUrl},
        {"Rate", sw::EventKind::Url, sw::build::kStoreUrl},
        {"Gift", sw::EventKind::Log, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        firstRun();
        open("MainMenu");
        log.clear();
        press(std::string("MenuCanvas/MenuPage/") + c.button);
        EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 1);
        if (c.kind != sw::EventKind::Log) {
            EXPECT_EQ(log.count(c.kind, c.detail), 1);
        }
        EXPECT_LE(log.details(sw::EventKind::Url).size(), 1u);
    }
}

constexpr const char* kNotice = "MenuCanvas/StoreNotice";
constexpr const char* kNoticeText = "MenuCanvas/StoreNotice/Text";

// A scratch folder made before the world, so that the world's store can live in it.
class ScratchFolder {
protected:
    ScratchFolder() { std::filesystem::create_directories(folder); }
    ~ScratchFolder() { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("seaward-menu-store-" + std::to_string(getpid()));
};

WorldOptions onStore(const std::filesystem::path& path) {
    WorldOptions options;
    options.store = sw::SettingsStore::openFile(path);
    return options;
}

class MenuOnAStoreFile : protected ScratchFolder, public MenuWorld {
protected:
    MenuOnAStoreFile() : MenuWorld(onStore(folder / "store.db")) {}
};

class MenuOnAFolder : protected ScratchFolder, public MenuWorld {
protected:
    MenuOnAFolder() : MenuWorld(onStore(folder)) {}
};

TEST_F(MenuOnAFolder, SaysThatProgressIsNotBeingSavedAndWhy) {
    firstRun();
    open("MainMenu");
    EXPECT_TRUE(shown(kNotice));
    EXPECT_EQ(textOf(kNoticeText),
              "Progress is not being saved:\nThe settings file cannot be opened (it is a folder).");
    // The rest of the menu works as ever.
    EXPECT_EQ(textOf(kCoins), "1000");
}

// The notice follows the store: it shows once a commit fails and goes once saving works again.
TEST_F(MenuOnAStoreFile, TheNoticeFollowsTheStore) {
    firstRun();
    open("MainMenu");
    EXPECT_FALSE(shown(kNotice));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    press("MenuCanvas/MenuPage/Settings");
    engine->service<sw::UiService>().setSlider(kSound, 0.5f);
    frames(2);
    EXPECT_TRUE(shown(kNotice));
    EXPECT_EQ(textOf(kNoticeText),
              "Progress is not being saved:\nAnother program holds a lock on the settings file.");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The store tries again after a wait on the clock, not on the game's time.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shown(kNotice) && std::chrono::steady_clock::now() < giveUp) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(shown(kNotice));
    EXPECT_EQ(sw::SettingsStore::openFile(folder / "store.db")->getFloat("SetSoundVolume"), 0.5f);
}

}  // namespace
}  // namespace game
