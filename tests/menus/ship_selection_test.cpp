// Ship selection: the offers for each unlock state, the unlock text, buying at the price, the
// video-channel step, the arrows at the ends, the named-button dispatcher's 0.1 s sequence and
// the camera gliding to the stored ship.
#include <climits>

#include "ads/ads_manager.h"
#include "build_settings.h"
#include "menu_world.h"
#include "menus/boat_selection_page_handler.h"
#include "menus/camera_lerp.h"
#include "platform/input/input.h"

namespace game {
namespace {

constexpr const char* kPage = "SelectionCanvas/ShipSelectionPage";

class ShipSelection : public MenuWorld {
protected:
    BoatSelectionPageHandler& screen() { return *BoatSelectionPageHandler::Instance(); }
    // Opens the screen with ship `ship` on show.
    void openOn(int ship) {
        store().setInt("CarIndex", ship);
        open("ShipSelection");
    }
    std::string offers() {
        std::string out;
        for (const char* o : {"WatchVideoBtn", "OrLabel", "BuyCar", "YouTube", "PlayBtn"})
            if (shown(std::string(kPage) + "/Offers/" + o))
                out += std::string(out.empty() ? "" : " ") + o;
        return out;
    }
    std::string unlockText() {
        return textOf(std::string(kPage) + "/Offers/WatchVideoBtn/TEXT_WATCHUNLOCK");
    }
    void tap(const char* name) { screen().OnClick(name); }
};

TEST(WatchToUnlockText, PluralWithATrailingBlankFromTwoSingularBelow) {
    EXPECT_EQ(watchToUnlockText(5), "WATCH 5 VIDEOS TO UNLOCK ");
    EXPECT_EQ(watchToUnlockText(2), "WATCH 2 VIDEOS TO UNLOCK ");
    EXPECT_EQ(watchToUnlockText(1), "WATCH 1 VIDEO TO UNLOCK");
    EXPECT_EQ(watchToUnlockText(0), "WATCH 0 VIDEO TO UNLOCK");
    EXPECT_EQ(watchToUnlockText(-3), "WATCH -3 VIDEO TO UNLOCK");
}

// The threshold is 3, not 0; the channel step is asked only of an available second ship.
TEST_F(ShipSelection, OffersFollowTheCounterTheShipAndTheChannelStep) {
    struct Case {
        int ship, counter, channel;
        const char* offers;
    };
    const Case cases[] = {
        {0, 0, 0, "PlayBtn"},
        {2, 5, 0, "WatchVideoBtn OrLabel BuyCar"},
        {2, 4, 0, "WatchVideoBtn OrLabel BuyCar"},
        {2, 3, 0, "PlayBtn"},
        {2, -2, 0, "PlayBtn"},
        {1, 3, 0, "YouTube"},
        {1, 0, 0, "YouTube"},
        {1, 3, 1, "PlayBtn"},
        {1, 4, 0, "WatchVideoBtn OrLabel BuyCar"},
        {5, 10, 1, "WatchVideoBtn OrLabel BuyCar"},
    };
    firstRun();
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.ship) + " counter " + std::to_string(c.counter));
        store().setInt("Car" + std::to_string(c.ship), c.counter);
        store().setInt("YouTube", c.channel);
        openOn(c.ship);
        EXPECT_EQ(offers(), c.offers);
        EXPECT_EQ(unlockText(), watchToUnlockText(c.counter));
        EXPECT_TRUE(log.hasLine(std::to_string(c.counter) + "getVideoCounter"));
    }
}

TEST_F(ShipSelection, TwoUnlockVideosMakeTheThirdShipPlayable) {
    firstRun();
    openOn(2);
    EXPECT_EQ(unlockText(), "WATCH 5 VIDEOS TO UNLOCK ");
    EXPECT_EQ(textOf(std::string(kPage) + "/Offers/BuyCar/BuyCarTex"), "1000");
    screen().WatchVideoToUnlockShip();
    EXPECT_EQ(store().getInt("Car2"), 4);
    EXPECT_EQ(unlockText(), "WATCH 4 VIDEOS TO UNLOCK ");
    EXPECT_EQ(offers(), "WatchVideoBtn OrLabel BuyCar");
    screen().WatchVideoToUnlockShip();
    EXPECT_EQ(offers(), "PlayBtn");
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 2);
}

// No lower bound, but a counter at the bottom of the int range (a damaged store) stays there
// rather than wrapping round to a ship locked for good.
TEST_F(ShipSelection, AnUnlockVideoLowersTheCounterWithoutWrapping) {
    struct Case {
        int before, after;
        const char* offers;
    };
    const Case cases[] = {
        {0, -1, "PlayBtn"},
        {INT_MIN + 1, INT_MIN, "PlayBtn"},
        {INT_MIN, INT_MIN, "PlayBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        firstRun();
        store().setInt("Car3", c.before);
        openOn(3);
        screen().WatchVideoToUnlockShip();
        EXPECT_EQ(store().getInt("Car3"), c.after);
        EXPECT_EQ(offers(), c.offers);
        EXPECT_EQ(unlockText(), watchToUnlockText(c.after));
    }
}

TEST_F(ShipSelection, BuysAtExactlyThePriceAndNotOneCoinShort) {
    const std::pair<int, int> cases[] = {{1000, 0}, {999, 999}, {1500, 500}};
    for (auto [balance, left] : cases) {
        SCOPED_TRACE(balance);
        firstRun();
        store().setInt("Car2", 5);
        store().setInt("TotalCoins", balance);
        openOn(2);
        press(std::string(kPage) + "/Offers/BuyCar");
        EXPECT_EQ(store().getInt("TotalCoins"), left);
        const bool bought = balance >= 1000;
        EXPECT_EQ(store().getInt("Car2"), bought ? 0 : 5);
        EXPECT_EQ(offers(), bought ? "PlayBtn" : "WatchVideoBtn OrLabel BuyCar");
        EXPECT_EQ(textOf(std::string(kPage) + "/CoinBar/TotalCoins"), std::to_string(left));
    }
}

TEST_F(ShipSelection, TheChannelStepReleasesTheSecondShipWithoutAClick) {
    firstRun();
    store().setInt("Car1", 2);
    openOn(1);
    log.clear();
    press(std::string(kPage) + "/Offers/YouTube");
    EXPECT_EQ(store().getInt("Car1"), 0);
    EXPECT_EQ(store().getInt("YouTube"), 1);
    EXPECT_EQ(offers(), "PlayBtn");
    EXPECT_EQ(log.count(sw::EventKind::Url, sw::build::kVideoChannelUrl), 1);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 0);
}

// The dispatcher clicks at once and acts 0.1 s later; taps within that time are each acted on,
// in order, and each arrow move is tested against the bounds when it is acted on.
TEST_F(ShipSelection, TheDispatcherActsATenthOfASecondLater) {
    firstRun();
    openOn(0);
    log.clear();
    tap("BTN_RARROW");
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 1);
    runFor(0.05);
    tap("BTN_RARROW");
    EXPECT_EQ(screen().countBoat, 0);
    runFor(0.06);
    EXPECT_EQ(screen().countBoat, 1);
    runFor(0.06);
    EXPECT_EQ(screen().countBoat, 2);
    EXPECT_TRUE(shown(std::string(kPage) + "/Info/ShipInfo2"));
    EXPECT_FALSE(shown(std::string(kPage) + "/Info/ShipInfo1"));

    tap("NO_SUCH_BUTTON");
    runFor(0.2);
    EXPECT_EQ(screen().countBoat, 2);
    EXPECT_EQ(log.count(sw::EventKind::Sound, "Button_Click"), 3);

    tap("BTN_BACK");
    runFor(0.05);
    EXPECT_EQ(log.count(sw::EventKind::Load, "MainMenu"), 0);
    runFor(0.06);
    EXPECT_TRUE(log.hasLine("BTN_BACK"));
    EXPECT_EQ(log.count(sw::EventKind::Load, "MainMenu"), 1);
}

TEST_F(ShipSelection, ArrowsHideAtTheEndsAndAMovePastAnEndChangesNothing) {
    struct Case {
        int ship;
        const char* toward;
        const char* hidden;
    };
    const Case cases[] = {{5, "BTN_RARROW", "BTN_RIGHT"}, {0, "BTN_LARROW", "BTN_LEFT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toward);
        firstRun();
        openOn(c.ship);
        frames(1);
        EXPECT_FALSE(shown(std::string(kPage) + "/" + c.hidden));
        tap(c.toward);
        runFor(0.2);
        EXPECT_EQ(screen().countBoat, c.ship);
        EXPECT_FALSE(shown(std::string(kPage) + "/" + c.hidden));
        EXPECT_TRUE(shown(std::string(kPage) + "/Info/ShipInfo" + std::to_string(c.ship)));
    }
}

// Chosen ship 3 and back: the screen opens on it, and the camera glides there from where the
// scene puts it, ever more slowly and without snapping.
TEST_F(ShipSelection, ReopensOnTheChosenShipAndTheCameraGlidesToIt) {
    firstRun();
    store().setInt("Car3", 0);
    openOn(3);
    press(std::string(kPage) + "/Offers/PlayBtn");
    frames(1);
    EXPECT_EQ(store().getInt("CarIndex"), 3);
    EXPECT_EQ(engine->scenes().activeSceneName(), "LevelSelection");

    open("ShipSelection");
    EXPECT_EQ(screen().countBoat, 3);
    EXPECT_TRUE(shown(std::string(kPage) + "/Info/ShipInfo3"));
    sw::Transform& camera = object("Main Camera").transform();
    const sw::Vec3 anchor = object("Showcase/Anchor3").transform().position();
    float last = sw::distance(camera.position(), anchor);
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const float now = sw::distance(camera.position(), anchor);
        EXPECT_LT(now, last);
        EXPECT_GT(now, 0.0f);
        last = now;
    }
    runFor(5.0);
    EXPECT_LT(sw::distance(camera.position(), anchor), 0.01f);
    EXPECT_LT(
        sw::angleBetween(camera.rotation(), object("Showcase/Anchor3").transform().rotation()),
        0.5f);
}

// The engine decides who starts first: a camera that starts after the screen keeps the screen's
// anchor.
TEST_F(ShipSelection, TheCameraStartingLastKeepsTheAnchorTheScreenChose) {
    store().setInt("CarIndex", 2);
    sw::SceneObject& screenObject = engine->scene().create("Screen");
    screenObject.addComponent<BoatSelectionPageHandler>();
    std::vector<sw::Ref<sw::SceneObject>> anchors;
    for (int i = 0; i < 3; ++i)
        anchors.emplace_back(&engine->scene().create("Anchor" + std::to_string(i)));
    sw::SceneObject& cameraObject = engine->scene().create("Camera");
    auto& camera = cameraObject.addComponent<CameraLerp>();
    camera.Boat_CamPos = anchors;
    frames(1);
    EXPECT_EQ(camera.camPos.get(), anchors[2].get());
}

// Keys tap the buttons they sit on, unless something covers the button, as an ad card does.
TEST_F(ShipSelection, KeysWorkTheArrowsUnlessACardCoversThem) {
    firstRun();
    openOn(0);
    auto key = [this](const char* name) {
        engine->service<sw::Input>().keyEvent(name, true);
        frames(1);
        engine->service<sw::Input>().keyEvent(name, false);
        runFor(0.2);
    };
    key("left");  // hidden at the first ship
    EXPECT_EQ(screen().countBoat, 0);
    key("right");
    EXPECT_EQ(screen().countBoat, 1);

    house().settings().videoSeconds = 60.0f;
    AdsManager::Instance()->ShowRewardedVideo(RewardType::Unlock);
    frames(1);
    ASSERT_TRUE(house().videoShown());
    key("right");
    EXPECT_EQ(screen().countBoat, 1);
}

// A stored choice that names no ship (a damaged store) opens on the first ship.
TEST_F(ShipSelection, AStoredChoiceOutsideTheShipsOpensOnTheFirst) {
    for (int stored : {6, -1, 1000000}) {
        SCOPED_TRACE(stored);
        firstRun();
        openOn(stored);
        EXPECT_EQ(screen().countBoat, 0);
        EXPECT_EQ(offers(), "PlayBtn");
        EXPECT_TRUE(shown(std::string(kPage) + "/Info/ShipInfo0"));
    }
}

}  // namespace
}  // namespace game
