// The two advertising platforms over the house ads: readiness per mode, the video card's
// countdown and skip, one result per showing delivered at a frame start, the facade's events,
// and the cards that survive scene loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/ads/ads_facade.h"
#include "platform/ads/house_ads.h"
#include "platform/ads/video_ad_client.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_service.h"

namespace sw {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kVideo = VideoAdClient::kRewardedPlacement;

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        registerPlatformTypes();
        EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_FIXTURES);
        o.screenWidth = 800;
        o.screenHeight = 480;
        engine = std::make_unique<Engine>(std::move(o));
        facade().initialize();
        client().initialize("test-game", false);
    }
    AdsFacade& facade() { return engine->service<AdsFacade>(); }
    VideoAdClient& client() { return engine->service<VideoAdClient>(); }
    HouseAds& house() { return engine->service<HouseAds>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }
    void runFor(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Shows the rewarded placement, recording every result it gets.
    void showVideo() {
        client().show(kVideo, {[this](ShowResult r) { results.push_back(r); }});
    }
    std::string countdown() {
        SceneObject* o = engine->scene().findPath("HouseAds/Video/Card/Countdown");
        return o ? o->getComponent<Text>()->text() : "<none>";
    }

    LogCapture log;
    std::unique_ptr<Engine> engine;
    std::vector<ShowResult> results;
};

TEST(AdsModeWords, OnlyTheFourLowerCaseWords) {
    const std::pair<const char*, AdsMode> good[] = {{"ready", AdsMode::Ready},
                                                    {"none", AdsMode::None},
                                                    {"skip", AdsMode::Skip},
                                                    {"fail", AdsMode::Fail}};
    for (auto [word, mode] : good) {
        AdsMode out = AdsMode::Fail;
        EXPECT_TRUE(parseAdsMode(word, out)) << word;
        EXPECT_EQ(out, mode) << word;
    }
    for (const char* word : {"", "Ready", "skip ", "maybe"}) {
        AdsMode out = AdsMode::Skip;
        EXPECT_FALSE(parseAdsMode(word, out)) << word;
        EXPECT_EQ(out, AdsMode::Skip) << word;
    }
}

TEST_F(HouseAdsTest, EachModeEndsAShownVideoItsOwnWay) {
    struct Case {
        AdsMode mode;
        bool ready;
        ShowResult result;
    };
    const Case cases[] = {{AdsMode::Ready, true, ShowResult::Finished},
                          {AdsMode::None, false, ShowResult::Failed},
                          {AdsMode::Skip, true, ShowResult::Skipped},
                          {AdsMode::Fail, true, ShowResult::Failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        house().setMode(c.mode);
        EXPECT_EQ(client().isReady(kVideo), c.ready);
        EXPECT_EQ(facade().isRewardedAdReady(), c.ready);
        EXPECT_EQ(facade().isInterstitialReady(), c.ready);
        results.clear();
        showVideo();
        runFor(6.0);
        EXPECT_EQ(results, std::vector<ShowResult>{c.result});
    }
}

// The card counts down in unscaled time (a paused game does not hold it) and ends watched after
// its seconds, in a frame start after the request.
TEST_F(HouseAdsTest, TheVideoCardCountsDownThenFinishesOnce) {
    engine->time().setTimeScale(0.0f);
    showVideo();
    frames(1);
    EXPECT_TRUE(house().videoShown());
    EXPECT_EQ(countdown(), "5");
    runFor(2.0);
    EXPECT_EQ(countdown(), "3");
    runFor(2.9);
    EXPECT_TRUE(results.empty());
    runFor(0.2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(house().videoShown());
    EXPECT_FALSE(engine->scene().findPath("HouseAds/Video")->activeSelf());
    runFor(6.0);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(log.count(EventKind::Ad, "video result Finished"), 1);
}

// A full-screen card stands in front of the game: game time stands still while it is up, and the
// scale that was there before comes back when it goes, before its outcome is delivered. A paused
// game stays paused; a scale someone set while the card was up is theirs to keep.
TEST_F(HouseAdsTest, AFullScreenCardHoldsGameTimeAndGivesBackWhatWasThere) {
    enum class Card { Interstitial, VideoWatched, VideoSkipped };
    struct Case {
        const char* name;
        Card card;
        float before;
        float setWhileUp;  // negative: nobody touches the scale
        float after;
    };
    const Case cases[] = {
        {"interstitial", Card::Interstitial, 1.0f, -1.0f, 1.0f},
        {"watched video", Card::VideoWatched, 1.0f, -1.0f, 1.0f},
        {"skipped video", Card::VideoSkipped, 1.0f, -1.0f, 1.0f},
        {"paused game", Card::Interstitial, 0.0f, -1.0f, 0.0f},
        {"slow motion", Card::VideoSkipped, 0.5f, -1.0f, 0.5f},
        {"restarted behind the card", Card::Interstitial, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->time().setTimeScale(c.before);
        float scaleAtOutcome = -1.0f;
        auto outcome = [&] { scaleAtOutcome = engine->time().timeScale(); };
        if (c.card == Card::Interstitial)
            ASSERT_TRUE(house().showInterstitial(outcome));
        else
            ASSERT_TRUE(house().showVideo([&](bool) { outcome(); }));
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
        const double gameTime = engine->time().time();
        runFor(1.0);
        EXPECT_EQ(engine->time().time(), gameTime);
        if (c.setWhileUp >= 0.0f)
            engine->time().setTimeScale(c.setWhileUp);
        if (c.card == Card::Interstitial)
            house().closeInterstitial();
        else if (c.card == Card::VideoSkipped)
            house().skipVideo();
        else
            runFor(4.5);
        frames(1);
        EXPECT_FALSE(house().interstitialShown() || house().videoShown());
        EXPECT_EQ(scaleAtOutcome, c.after);
        EXPECT_EQ(engine->time().timeScale(), c.after);
    }
}

TEST_F(HouseAdsTest, TheSkipButtonEndsTheVideoSkipped) {
    showVideo();
    runFor(1.0);
    engine->service<UiService>().pressButton("HouseAds/Video/Card/Skip");
    frames(2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    runFor(6.0);
    EXPECT_EQ(results.size(), 1u);
}

// Every showing ends in exactly one result, also when it cannot be shown.
TEST_F(HouseAdsTest, AShowingThatCannotBeShownFails) {
    showVideo();
    showVideo();  // another card is up
    client().show("interstitialVideo", {[this](ShowResult r) { results.push_back(r); }});
    frames(1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    runFor(5.1);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed,
                                                ShowResult::Finished}));

    client().initialize("", false);
    EXPECT_TRUE(log.hasLine("Video ads: initialise needs a game identifier"));
    EXPECT_EQ(client().gameId(), "test-game");
}

TEST_F(HouseAdsTest, TheFacadeRaisesEachCompletionOnceToWhoeverIsStillSubscribed) {
    std::vector<std::string> heard;
    int first = facade().subscribeInterstitialAdCompleted(
        [&](const std::string& network, const std::string& location) {
            heard.push_back("interstitial " + network + " " + location);
        });
    int second = facade().subscribeRewardedAdCompleted(
        [&](const std::string&, const std::string&) { heard.push_back("rewarded"); });
    // A handler that drops the one after it while the event is raised.
    int third = 0;
    facade().subscribeRewardedAdCompleted([&](const std::string&, const std::string&) {
        heard.push_back("dropper");
        facade().unsubscribe(third);
    });
    third = facade().subscribeRewardedAdCompleted(
        [&](const std::string&, const std::string&) { heard.push_back("dropped"); });

    facade().showInterstitial();
    EXPECT_FALSE(facade().isRewardedAdReady());
    engine->service<UiService>().pressButton("HouseAds/Interstitial/Card/Close");
    frames(3);
    facade().showRewardedAd();
    runFor(5.2);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"interstitial house default", "rewarded", "dropper"}));

    facade().unsubscribe(first);
    facade().unsubscribe(second);
    facade().showInterstitial();
    engine->service<UiService>().pressButton("HouseAds/Interstitial/Card/Close");
    frames(3);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(log.count(EventKind::Ad, "interstitial closed"), 2);
}

TEST_F(HouseAdsTest, AFacadeNotInitialisedServesNothing) {
    Engine other;
    AdsFacade& cold = other.service<AdsFacade>();
    EXPECT_FALSE(cold.isRewardedAdReady());
    cold.showBanner(BannerPosition::Top);
    EXPECT_FALSE(other.service<HouseAds>().bannerShown());
    EXPECT_TRUE(log.hasLine("Ads facade: show banner before it was initialised"));
}

// The banner stays through scene loads until it is hidden; a tap opens the developer's page.
TEST_F(HouseAdsTest, TheBannerSurvivesSceneLoadsAndLinksToTheDevelopersGames) {
    facade().showBanner(BannerPosition::Top);
    ASSERT_TRUE(engine->scenes().loadScene("DesktopHarbour"));
    frames(2);
    SceneObject* banner = engine->scene().findPath("HouseAds/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    engine->service<UiService>().pressButton("HouseAds/Banner");
    frames(1);
    EXPECT_EQ(log.count(EventKind::Url, build::kDeveloperUrl), 1);
    facade().hideBanner();
    EXPECT_FALSE(banner->activeSelf());
}

// Without the cards' template the ads still run, unseen, after one log line.
TEST(HouseAdsWithoutCards, StillDeliverTheirResults) {
    registerPlatformTypes();
    LogCapture log;
    Engine engine;
    engine.service<VideoAdClient>().initialize("test-game", false);
    std::vector<ShowResult> results;
    engine.service<VideoAdClient>().show(kVideo, {[&](ShowResult r) { results.push_back(r); }});
    for (int i = 0; i < 320; ++i)
        engine.frame(kDt);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace sw
