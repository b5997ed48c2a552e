// The ad service: one for the whole run, the banner at start, rewarded videos paid by the
// purpose pending when they complete (on either platform), nothing paid for skipped or failed
// showings, rewards dropped when their screen is gone, and results that arrive from the frame
// loop, never inside the request.
#include <climits>

#include "ads/ads_manager.h"
#include "ads/call_ads.h"
#include "build_settings.h"
#include "level/ingame_handler.h"
#include "menus/boat_selection_page_handler.h"
#include "menus/menu_world.h"
#include "platform/ads/ads_facade.h"

namespace game {
namespace {

constexpr const char* kFreeCoins = "MenuCanvas/MenuPage/FreeCoins";
constexpr const char* kCoinsLabel = "MenuCanvas/MenuPage/CoinBar/TotalCoins";

class Ads : public MenuWorld {
protected:
    AdsManager& ads() { return *AdsManager::Instance(); }
    // Lets the house video play to its end (a few seconds) and the result arrive.
    void watch() { runFor(house().settings().videoSeconds + 0.1); }
    // A level stand-in: the level controller waiting in its resume offer.
    IngameHandler& level() {
        auto& handler = engine->scene().create("Level").addComponent<IngameHandler>();
        frames(1);
        handler.TimeValFrLevel = 100.0f;
        handler.timeLeft = 0.0f;
        handler.isResume = true;
        return handler;
    }
};

TEST_F(Ads, TheFirstServiceShowsTheBannerAndLaterCopiesRemoveThemselves) {
    firstRun();
    open("Splash");
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(house().bannerShown());
    EXPECT_TRUE(log.hasLine("Banner Top"));
    EXPECT_EQ(engine->device().sleepTimeout(), sw::Device::kNeverSleep);
    EXPECT_TRUE(engine->service<sw::VideoAdClient>().isInitialized());
    EXPECT_EQ(engine->service<sw::VideoAdClient>().gameId(), sw::build::kAdGameId);

    // Every menu scene brings its own copy.
    for (const char* scene : {"MainMenu", "ShipSelection", "LevelSelection", "Splash"}) {
        open(scene);
        frames(1);
        EXPECT_EQ(engine->scene().findAll<AdsManager>().size(), 1u) << scene;
        EXPECT_EQ(AdsManager::Instance(), first) << scene;
    }
    EXPECT_EQ(log.count(sw::EventKind::Ad, "banner show top"), 1);
    EXPECT_EQ(log.count(sw::EventKind::Ad, "facade initialise"), 1);

    // One subscription: a completed facade video pays once.
    house().settings().videoReady = false;
    store().setInt("TotalCoins", 0);
    first->ShowRewardedVideo(RewardType::Coins);
    watch();
    EXPECT_EQ(store().getInt("TotalCoins"), 500);
}

TEST_F(Ads, AFreeCoinsVideoWatchedToTheEndPaysFiveHundredAndTheLabelFollows) {
    firstRun();
    open("MainMenu");
    press(kFreeCoins);
    EXPECT_EQ(ads().currentRewardType, RewardType::Coins);
    EXPECT_TRUE(house().videoShown());
    runFor(house().settings().videoSeconds - 0.2);
    EXPECT_EQ(store().getInt("TotalCoins"), 1000);
    runFor(0.3);
    EXPECT_EQ(store().getInt("TotalCoins"), 1500);
    EXPECT_EQ(textOf(kCoinsLabel), "1500");
    EXPECT_EQ(ads().currentRewardType, RewardType::None);
    EXPECT_TRUE(log.hasLine("Video RewardSuccess here"));
    EXPECT_TRUE(log.hasLine("Reward Type Coins"));
}

// Finished pays; Skipped and Failed pay nothing and leave the purpose pending, and the next
// completed video pays by its own request.
TEST_F(Ads, OnlyAFinishedShowingPays) {
    struct Case {
        const char* name;
        sw::VideoEnding ending;
        bool skipOnCard;
        bool pays;
    };
    const Case cases[] = {{"finished", sw::VideoEnding::Played, false, true},
                          {"skipped on the card", sw::VideoEnding::Played, true, false},
                          {"skipped at once", sw::VideoEnding::Skipped, false, false},
                          {"failed", sw::VideoEnding::Fails, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        firstRun();
        open("MainMenu");
        house().settings().ending = c.ending;
        press(kFreeCoins);
        if (c.skipOnCard) {
            runFor(1.0);
            press("HouseAds/Video/Card/Skip");
        }
        watch();
        EXPECT_EQ(store().getInt("TotalCoins"), c.pays ? 1500 : 1000);
        EXPECT_EQ(ads().currentRewardType, c.pays ? RewardType::None : RewardType::Coins);
        EXPECT_FALSE(house().videoShown());

        house().settings().ending = sw::VideoEnding::Played;
        store().setInt("Car2", 5);
        open("ShipSelection");
        BoatSelectionPageHandler::Instance()->countBoat = 2;
        ads().ShowRewardedVideo(RewardType::Unlock);
        watch();
        EXPECT_EQ(store().getInt("Car2"), 4);
        EXPECT_EQ(store().getInt("TotalCoins"), c.pays ? 1500 : 1000);
        store().setInt("TotalCoins", 1000);
    }
}

// Each purpose pays its own reward when its screen is loaded, and nothing (clearing the purpose)
// when it is not; coins are paid anywhere.
TEST_F(Ads, EachPurposePaysOnItsScreenAndIsDroppedElsewhere) {
    struct Case {
        RewardType type;
        bool screenLoaded;
    };
    const Case cases[] = {{RewardType::Coins, true},         {RewardType::Coins, false},
                          {RewardType::Unlock, true},        {RewardType::Unlock, false},
                          {RewardType::WatchToResume, true}, {RewardType::WatchToResume, false},
                          {RewardType::None, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rewardTypeName(c.type)) + (c.screenLoaded ? " loaded" : " gone"));
        firstRun();
        store().setInt("TotalCoins", 1000);
        store().setInt("Car4", 9);
        store().setInt("CarIndex", 4);
        open("ShipSelection");  // where the request is made
        ads().ShowRewardedVideo(c.type);
        runFor(1.0);
        IngameHandler* handler = nullptr;
        if (c.type == RewardType::WatchToResume) {
            open("LevelSelection");
            if (c.screenLoaded)
                handler = &level();
        } else if (!c.screenLoaded) {
            open("LevelSelection");
        }
        watch();
        EXPECT_EQ(ads().currentRewardType, RewardType::None);
        EXPECT_EQ(store().getInt("TotalCoins"), c.type == RewardType::Coins ? 1500 : 1000);
        EXPECT_EQ(store().getInt("Car4"), c.type == RewardType::Unlock && c.screenLoaded ? 8 : 9);
        if (handler) {
            EXPECT_FALSE(handler->isResume);
            // Half the level's time, counting down again since.
            EXPECT_LE(handler->timeLeft, 50.0f);
            EXPECT_GT(handler->timeLeft, 45.0f);
        }
        store().setInt("TotalCoins", 1000);
    }
}

TEST_F(Ads, TheFacadeStandsInWhenTheVideoNetworkHasNothing) {
    firstRun();
    open("MainMenu");
    house().settings().videoReady = false;
    press(kFreeCoins);
    EXPECT_EQ(log.count(sw::EventKind::Ad, "rewarded show"), 1);
    EXPECT_TRUE(house().videoShown());
    watch();
    EXPECT_TRUE(log.hasLine("Rewarded ad has completed. The user should be rewarded now."));
    EXPECT_EQ(store().getInt("TotalCoins"), 1500);
    EXPECT_EQ(textOf(kCoinsLabel), "1500");
}

TEST_F(Ads, WithNothingReadyARequestChangesNothingVisible) {
    firstRun();
    open("MainMenu");
    house().setMode(sw::AdsMode::None);
    log.clear();
    press(kFreeCoins);
    watch();
    EXPECT_FALSE(house().videoShown());
    EXPECT_EQ(store().getInt("TotalCoins"), 1000);
    EXPECT_EQ(ads().currentRewardType, RewardType::Coins);
    EXPECT_EQ(log.details(sw::EventKind::Ad), std::vector<std::string>{});
}

// The result of a showing comes from the frame loop, not from inside the request.
TEST_F(Ads, ResultsArriveAtAFrameStartNotInsideTheRequest) {
    firstRun();
    open("MainMenu");
    house().settings().ending = sw::VideoEnding::Skipped;
    ads().ShowRewardedVideo(RewardType::Coins);
    EXPECT_EQ(log.count(sw::EventKind::Ad, "video result Skipped"), 0);
    frames(1);
    EXPECT_EQ(log.count(sw::EventKind::Ad, "video result Skipped"), 1);
}

TEST_F(Ads, BadRequestsAreRefusedOrIgnored) {
    // Without an ad service the buttons do nothing.
    engine->scene().create("Buttons").addComponent<CallAds>().CallRewardedAds();
    frames(1);
    EXPECT_FALSE(house().videoShown());

    firstRun();
    open("MainMenu");
    ads().ShowRewardedVideo(7);
    EXPECT_EQ(ads().currentRewardType, RewardType::None);
    EXPECT_TRUE(log.hasLine("AdsManager: no reward type 7"));

    // A balance at the top of the range stays there instead of wrapping round.
    store().setInt("TotalCoins", INT_MAX - 100);
    ads().ShowRewardedVideo(RewardType::Coins);
    watch();
    EXPECT_EQ(store().getInt("TotalCoins"), INT_MAX);
}

}  // namespace
}  // namespace game
