// The trigger rules on the player's ship: checkpoints move the shown radar marker on (once a
// second at most), medals climb the stored best one step per medal, coin boxes pay 100 coins at
// once, and none of them cares whether the ship has crashed or parked.
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "rules_world.h"

namespace game {
namespace {

// Sets the ship on one trigger at a time in the rules level, lets a physics step notice the touch,
// then compares the counters of the rules and the handler with the store, the log, the sound cues
// and the objects left in the scene. Stored values such as the level, the medal best and the coins
// are set before openRules. What is collected leaves the scene, so a test that needs its place or
// pose reads that first. Checkpoints also depend on the time since the last one counted, which
// their tests control in steps of 0.02 s.
constexpr const char* kMarkers = "CanvasRadar/GameObject/Radar";

class Checkpoints : public RulesWorld {
protected:
    // Which of the three markers are shown.
    std::vector<bool> markers() {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(shown(kMarkers + std::to_string(i) + "_Marker"));
        return out;
    }
    // Moving away for a step ends the contact, so a later pass over the same checkpoint is a new
    // entry.
    void pass(const char* checkpoint) {
        shipTo(checkpoint);
        steps(1);
        shipAway();
        steps(1);
    }
};

TEST_F(Checkpoints, EachPassShowsTheMarkerOfTheNumberPassedAndRemovesTheCheckpoint) {
    openRules();
    runSteps(1.1);
    EXPECT_EQ(handler().countOfRadars, 3);
    EXPECT_EQ(markers(), (std::vector<bool>{true, false, false}));

    struct Step {
        const char* checkpoint;
        const char* line;
        std::vector<bool> markers;
    };
    // Passing number n logs n and shows marker n + 1: Radar0 logs "0radarCount" and lights marker
    // 1. After Radar2 no marker is left to show.
    const Step course[] = {{"Radar0", "0radarCount", {false, true, false}},
                           {"Radar1", "1radarCount", {false, false, true}},
                           {"Radar2", "2radarCount", {false, false, false}}};
    int passed = 0;
    for (const Step& s : course) {
        SCOPED_TRACE(s.checkpoint);
        pass(s.checkpoint);
        EXPECT_EQ(rules().radarCount, ++passed);
        EXPECT_TRUE(log.hasLine(s.line));
        EXPECT_FALSE(exists(s.checkpoint));
        EXPECT_EQ(markers(), s.markers);
        // Waits out the second in which another checkpoint is ignored; without it the next pass of
        // the course would not count.
        runSteps(1.0);
    }
}

TEST_F(Checkpoints, ASecondCheckpointWithinASecondIsNeitherCountedNorRemoved) {
    openRules();
    runSteps(1.1);
    pass("Radar0");
    EXPECT_TRUE(rules().gettingPoint);
    runSteps(0.5);
    pass("Radar1");
    EXPECT_EQ(rules().radarCount, 1);
    EXPECT_TRUE(exists("Radar1"));
    EXPECT_EQ(markers(), (std::vector<bool>{false, true, false}));

    // The second runs from the checkpoint that counted. Radar1 was touched about 0.54 s after
    // Radar0, and here about 1.06 s have gone by; had the ignored touch started the wait again,
    // gettingPoint would still be set.
    runSteps(0.5);
    EXPECT_FALSE(rules().gettingPoint);
    pass("Radar1");  // touched again later, it counts
    EXPECT_EQ(rules().radarCount, 2);
    EXPECT_FALSE(exists("Radar1"));
}

struct MedalCase {
    const char* name;
    int level;
    int storedBefore;
    std::vector<int> storedAfterEach;  // one entry per medal collected
};

class Medals : public RulesWorld, public ::testing::WithParamInterface<MedalCase> {};

// In these cases the stored value after each medal is the larger of the old best and the number
// collected so far. From a stored 1, the first medal leaves 1, the second gives 2 and the third 3;
// a stored 3 stays 3.
TEST_P(Medals, TheStoredBestClimbsOneStepPerMedalAndNeverFalls) {
    const MedalCase& c = GetParam();
    const std::string key = "MedalLevel" + std::to_string(c.level);
    engine->store().setInt("CurrentLevel", c.level);
    engine->store().setInt(key, c.storedBefore);
    openRules();
    const char* medals[] = {"Medal1", "Medal2", "Medal3"};
    // The length of storedAfterEach decides how many medals are picked up, so a case may list
    // three at most.
    for (size_t i = 0; i < c.storedAfterEach.size(); ++i) {
        SCOPED_TRACE(medals[i]);
        shipTo(medals[i]);
        steps(1);
        EXPECT_EQ(engine->store().getInt(key), c.storedAfterEach[i]);
        EXPECT_EQ(rules().medalCount, static_cast<int>(i) + 1);
        EXPECT_FALSE(exists(medals[i]));
    }
    // The cue and the log line come with every medal, even one that leaves the stored best as it
    // was: GoldStaysGold expects two of each.
    EXPECT_EQ(cues("Medal_FX"), static_cast<int>(c.storedAfterEach.size()));
    EXPECT_EQ(log.count(sw::EventKind::Log, "Medal"), static_cast<int>(c.storedAfterEach.size()));
}

INSTANTIATE_TEST_SUITE_P(Best, Medals,
                         ::testing::Values(MedalCase{"FromBronzeToGold", 4, 1, {1, 2, 3}},
                                           MedalCase{"OneMedalAddsNothingToABronze", 4, 1, {1}},
                                           MedalCase{"FirstAttempt", 1, 0, {1, 2, 3}},
                                           MedalCase{"GoldStaysGold", 2, 3, {3, 3}},
                                           MedalCase{"SilverKeptByAWeakerAttempt", 7, 2, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RulesWorld, AMedalEffectAppearsWhereTheMedalWasAndAsItWasTurned) {
    openRules();
    // Read before the pick-up, since the medal is gone afterwards.
    const sw::Pose medal = object("Medal1").transform().worldPose();
    shipTo("Medal1");
    steps(1);
    sw::SceneObject* sparkle = nullptr;
    for (sw::SceneObject* root : engine->scene().roots())
        if (root->name() == "RulesSparkle")
            sparkle = root;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_LT(sw::distance(sparkle->transform().position(), medal.position), 1e-4f);
    EXPECT_LT(sw::angleBetween(sparkle->transform().rotation(), medal.rotation), 1e-2f);
}

// What happened before the box was reached: nothing, a crash, the parking zone.
class CoinBoxes : public RulesWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(CoinBoxes, ABoxPaysAHundredCoinsAtOnceWhateverTheStateOfTheLevel) {
    engine->store().setInt("TotalCoins", 250);
    openRules();
    const std::string before = GetParam();
    if (before != "nothing") {
        shipTo(before == "crash" ? "Rock" : "ParkingPoint");
        steps(1);
        // Makes sure the crash or the parking really took hold before the box is touched.
        EXPECT_TRUE(handler().isLevelFailed || handler().isLevelComplete);
    }
    const sw::Vec3 box = object("CoinBox").transform().position();
    shipTo("CoinBox");
    steps(1);
    // The stored total goes from 250 to 350, while coinsCollected holds just the 100 gained in
    // this attempt.
    EXPECT_EQ(engine->store().getInt("TotalCoins"), 350);
    EXPECT_EQ(handler().coinsCollected, 100);
    EXPECT_EQ(cues("Coine_Box_Effect"), 1);
    EXPECT_TRUE(log.hasLine("Coin_Box"));
    EXPECT_FALSE(exists("CoinBox"));
    sw::SceneObject* sparkle = engine->scene().find("RulesSparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_LT(sw::distance(sparkle->transform().position(), box), 1e-4f);
    // Unlike the medal's effect, the box's effect appears unrotated.
    EXPECT_LT(sw::angleBetween(sparkle->transform().rotation(), sw::kIdentity), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(States, CoinBoxes, ::testing::Values("nothing", "crash", "parked"));

// A ship whose hull has a second collider enters a pick-up with both in the same step: it is
// still collected once.
TEST_F(RulesWorld, APickUpIsCollectedOnceWhenTwoCollidersOfTheShipEnterIt) {
    engine->store().setInt("TotalCoins", 0);
    openRules();
    sw::SceneObject& keel = engine->scene().create("Keel");
    // As a child of the ship the keel moves with it, so one shipTo brings both colliders onto the
    // pick-up in the same step.
    keel.setParent(&ship(), false);
    keel.transform().setLocalPosition(sw::Vec3(0.0f, -0.4f, 0.0f));
    keel.addComponent<sw::BoxCollider>().setSize(sw::Vec3(0.5f, 0.5f, 3.0f));
    steps(1);

    shipTo("Medal1");
    steps(1);
    shipTo("CoinBox");
    steps(1);
    // Handling the touch twice would show here as two medals and two cues, and as 200 coins
    // instead of 100.
    EXPECT_EQ(rules().medalCount, 1);
    EXPECT_EQ(engine->store().getInt("MedalLevel1"), 1);
    EXPECT_EQ(cues("Medal_FX"), 1);
    EXPECT_EQ(engine->store().getInt("TotalCoins"), 100);
    EXPECT_EQ(handler().coinsCollected, 100);
}

}  // namespace
}  // namespace game
