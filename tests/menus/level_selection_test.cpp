// Level selection: the page, the locks, the medals, the best times and the play marker for each
// stored state, the arrows at the ends, starting a level (stored before the loading screen reads
// it, banner hidden, interstitial shown), and locks that take the taps of their levels and answer
// them with a knock and a shake.
#include "menus/level_selection.h"

#include <algorithm>
#include <cmath>

#include "frame/load_game_script.h"
#include "menu_world.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

constexpr const char* kCanvas = "LevelCanvas";

int pageOf(int level) {
    return level <= 10 ? 0 : (level <= 20 ? 1 : 2);
}
std::string cell(int level) {
    return std::string(kCanvas) + "/LevelGroup" + std::to_string(pageOf(level)) + "/Cell" +
           std::to_string(level);
}

class LevelSelection : public MenuWorld {
protected:
    levelSelection& screen() { return *levelSelection::Instance(); }
    int pageShown() {
        int page = -1, count = 0;
        for (int p = 0; p < 3; ++p)
            if (shown(std::string(kCanvas) + "/LevelGroup" + std::to_string(p))) {
                page = p;
                ++count;
            }
        return count == 1 ? page : -1;
    }
    bool locked(int level) { return object(cell(level) + "/Lock").activeSelf(); }
    std::string medal(int level) { return spriteOf(cell(level) + "/Button/Medal"); }
};

TEST(PageForUnlockedLevels, TenElevenTwentyTwentyOne) {
    const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {26, 2}};
    for (auto [unlocked, page] : cases)
        EXPECT_EQ(pageForUnlockedLevels(unlocked), page) << unlocked;
}

// Per stored unlocked count: the page that opens, which levels are locked, where the marker is.
TEST_F(LevelSelection, PageLocksAndMarkerFollowTheUnlockedCount) {
    for (int unlocked : {1, 10, 11, 20, 21, 25, 26}) {
        SCOPED_TRACE(unlocked);
        firstRun();
        store().setInt("TotalUnlockLevels", unlocked);
        open("LevelSelection");
        EXPECT_EQ(pageShown(), pageForUnlockedLevels(unlocked));
        EXPECT_EQ(screen().countLevel, pageForUnlockedLevels(unlocked));
        for (int level = 1; level <= 25; ++level) {
            EXPECT_EQ(locked(level), level > unlocked) << "level " << level;
            EXPECT_EQ(medal(level), level == unlocked ? "play" : "medal_gray") << "level " << level;
        }
    }
}

TEST_F(LevelSelection, MedalsFollowTheStoredValueAndTheMarkerWins) {
    struct Case {
        int stored;
        const char* sprite;
    };
    // Values outside 0 … 3 leave the authored picture (the grey medal in the shipped scene).
    const Case cases[] = {{0, "medal_gray"}, {1, "medal_bronze"}, {2, "medal_silver"},
                          {3, "medal_gold"}, {4, "medal_gray"},   {-1, "medal_gray"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        firstRun();
        store().setInt("TotalUnlockLevels", 6);
        store().setInt("MedalLevel3", c.stored);
        store().setInt("MedalLevel6", 3);
        open("LevelSelection");
        EXPECT_EQ(medal(3), c.sprite);
        EXPECT_EQ(medal(6), "play");
    }
}

// Beside each medal the stored best time, as the completed panel shows it; a level never done, or
// a stored value that is no time (a damaged store), shows the blank time.
TEST_F(LevelSelection, EachLevelShowsItsBestTimeBesideItsMedal) {
    struct Case {
        const char* name;
        bool stored;
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {"never completed", false, 0.0f, "-:--.-"}, {"a minute and a bit", true, 61.25f, "1:01.2"},
        {"under a minute", true, 42.0f, "0:42.0"},  {"no time at all", true, 0.0f, "-:--.-"},
        {"a negative time", true, -3.0f, "-:--.-"}, {"not a number", true, std::nanf(""), "-:--.-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firstRun();
        store().setInt("TotalUnlockLevels", 26);
        if (c.stored)
            store().setFloat("BestTimeLevel14", c.seconds);
        store().setFloat("BestTimeLevel25", 95.5f);
        open("LevelSelection");
        EXPECT_EQ(textOf(cell(14) + "/Button/BestTime"), c.shown);
        EXPECT_EQ(textOf(cell(25) + "/Button/BestTime"), "1:35.5");
        EXPECT_EQ(textOf(cell(1) + "/Button/BestTime"), "-:--.-");
    }
}

TEST_F(LevelSelection, TheFirstVisitMarksItselfAndTheCurrentLevelsMedal) {
    firstRun();
    store().setInt("CurrentLevel", 4);
    open("LevelSelection");
    EXPECT_EQ(store().getInt("levelselection"), 1);
    EXPECT_TRUE(store().hasKey("MedalLevel4"));
    store().setInt("MedalLevel4", 2);
    open("LevelSelection");
    EXPECT_EQ(store().getInt("MedalLevel4"), 2);
    EXPECT_TRUE(log.hasLine("Inside Set Medal"));
}

TEST_F(LevelSelection, ArrowsHideAtTheEndsAndAMovePastAnEndChangesNothing) {
    struct Case {
        int unlocked;
        const char* toward;
        const char* hidden;
        int page;
    };
    const Case cases[] = {{25, "BTN_RARROW", "BTN_RIGHT", 2}, {3, "BTN_LARROW", "BTN_LEFT", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toward);
        firstRun();
        store().setInt("TotalUnlockLevels", c.unlocked);
        open("LevelSelection");
        frames(1);
        EXPECT_FALSE(shown(std::string(kCanvas) + "/" + c.hidden));
        screen().OnClick(c.toward);
        runFor(0.2);
        EXPECT_EQ(screen().countLevel, c.page);
        EXPECT_EQ(pageShown(), c.page);
    }
}

TEST_F(LevelSelection, ArrowsPageThroughATenthOfASecondAfterTheClick) {
    firstRun();
    open("LevelSelection");
    log.clear();
    press(std::string(kCanvas) + "/BTN_RIGHT");
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 1);
    EXPECT_EQ(pageShown(), 0);
    runFor(0.1);
    EXPECT_EQ(pageShown(), 1);
    EXPECT_TRUE(shown(std::string(kCanvas) + "/BTN_LEFT"));
    EXPECT_TRUE(log.hasLine("countLevel1"));
    press(std::string(kCanvas) + "/BTN_RIGHT");
    runFor(0.1);
    frames(1);
    EXPECT_EQ(pageShown(), 2);
    EXPECT_FALSE(shown(std::string(kCanvas) + "/BTN_RIGHT"));
    press(std::string(kCanvas) + "/Back");
    runFor(0.1);
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "ShipSelection");
}

// The level is stored in the same frame, and the loading screen, which opens next frame, reads
// it; the banner goes and an interstitial comes.
TEST_F(LevelSelection, StartingALevelStoresItBeforeTheLoadingScreenReadsIt) {
    firstRun();
    store().setInt("TotalUnlockLevels", 8);
    open("LevelSelection");
    frames(1);
    ASSERT_TRUE(house().bannerShown());
    log.clear();
    tapAt(centreOf(cell(7) + "/Button"));
    EXPECT_EQ(store().getInt("CurrentLevel"), 7);
    EXPECT_EQ(engine->scenes().activeSceneName(), "LevelSelection");
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Loading");
    EXPECT_EQ(LoadGameScript::levelName, "Level7");
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 1);
    EXPECT_FALSE(house().bannerShown());
    EXPECT_TRUE(house().interstitialShown());
    press("HouseAds/Interstitial/Card/Close");
    frames(1);
    EXPECT_FALSE(house().interstitialShown());
    EXPECT_TRUE(log.hasLine("Interstitial ad has been closed."));
}

// LoadScene does not test the lock: the overlay must cover its level and take the tap.
TEST_F(LevelSelection, ALockedLevelCannotBeStartedByATap) {
    firstRun();
    store().setInt("TotalUnlockLevels", 3);
    open("LevelSelection");
    frames(1);
    for (int level : {4, 10}) {
        tapAt(centreOf(cell(level) + "/Button"));
        runFor(0.2);
        EXPECT_EQ(log.count(sw::EventKind::Load, "Loading"), 0) << level;
    }
    EXPECT_EQ(store().getInt("CurrentLevel"), 1);
    tapAt(centreOf(cell(3) + "/Button"));
    EXPECT_EQ(log.count(sw::EventKind::Load, "Loading"), 1);
}

// A tapped lock says no: a knock, a red flash and a short shake of its icon, then it is as it was.
TEST_F(LevelSelection, ATappedLockKnocksFlashesAndShakesThenSettles) {
    firstRun();
    store().setInt("TotalUnlockLevels", 3);
    open("LevelSelection");
    frames(1);
    sw::Image& lock = *object(cell(4) + "/Lock").getComponent<sw::Image>();
    sw::RectTransform& icon = *object(cell(4) + "/Lock/Icon").getComponent<sw::RectTransform>();
    const sw::Vec4 colour = lock.color();
    const sw::Vec2 rest = icon.anchoredPosition();
    log.clear();
    for (int tap = 0; tap < 2; ++tap) {  // a second tap while it shakes knocks again
        tapAt(centreOf(cell(4) + "/Button"));
        EXPECT_EQ(log.count(sw::EventKind::Sound, "RockEffect"), tap + 1);
    }
    EXPECT_NE(lock.color(), colour);
    float widest = 0.0f;
    for (int f = 0; f < 12; ++f) {
        frames(1);
        widest = std::max(widest, std::fabs(icon.anchoredPosition().x - rest.x));
    }
    EXPECT_GT(widest, 1.0f);
    runFor(0.5);
    EXPECT_EQ(lock.color(), colour);
    EXPECT_EQ(icon.anchoredPosition(), rest);
    EXPECT_EQ(log.count(sw::EventKind::Load, "Loading"), 0);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 0);
}

}  // namespace
}  // namespace game
