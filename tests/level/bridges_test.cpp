// The shipped bridges and the reveal zone: a leaf opens a set time after the ship enters the
// approach zone and closes when it leaves (or reaches the closing zone), an open call still
// arriving after the ship left opens the bridge, traffic changes nothing, and a reveal zone shows
// its group only while the ship is inside.
#include <string>
#include <utility>
#include <vector>

#include "level/bridge_close.h"
#include "level/bridge_open.h"
#include "platform/physics/collider.h"
#include "rules_world.h"

namespace game {
namespace {

class BridgeWorld : public RulesWorld {
protected:
    BridgeWorld() { open("BridgeRoom"); }

    // The path starts at the scene root, as in "Bridge/Leaf", and must name an object that carries
    // an animation controller, because the result is dereferenced directly.
    sw::AnimationController& leaf(const std::string& path) {
        return *object(path).getComponent<sw::AnimationController>();
    }
    // Jumps straight to the target's position without crossing the space between; a zone notices
    // only when physics is next stepped.
    void moveTo(const std::string& who, const std::string& where) {
        object(who).transform().setPosition(object(where).transform().position());
    }
    // The ship and the traffic get different parking spots, 100 units apart, so that they don't
    // end up on top of each other.
    void moveAway(const std::string& who) {
        object(who).transform().setPosition(sw::Vec3(0.0f, 0.0f, who == "Ship" ? -300 : -400));
    }
};

enum class Move { Enter, Leave, TrafficEnters, TrafficLeaves };

// One run of a bridge, with times counted from the start of the run. A leaf is expected to open or
// close within 0.05 s of the time given, so 2.04 accepts 1.99 to 2.09.
struct BridgeCase {
    const char* name;
    const char* bridge;
    std::vector<const char*> leaves;
    // Must be in ascending order of time: the loop stops at the first move that is not yet due.
    std::vector<std::pair<double, Move>> moves;  // seconds after the start
    double opens;                                // when the leaves start to open; < 0: never
    double closes;                               // when they start to close; < 0: never
    const char* finalState;
    int exitLines;
};

class Bridges : public BridgeWorld, public ::testing::WithParamInterface<BridgeCase> {};

// Replays the moves while stepping the world, notes when each leaf is first seen in "Opening" and
// "Closing", and compares those times afterwards. Leaves are tracked separately, so one lagging
// leaf of a double bridge fails.
TEST_P(Bridges, TheLeavesFollowTheShipThroughTheApproachZone) {
    const BridgeCase& c = GetParam();
    const std::string zone = std::string(c.bridge) + "/ApproachZone";
    const double start = now();
    // -1 stands for "not seen yet" and, if it is still there at the end, for "never happened".
    std::vector<double> opened(c.leaves.size(), -1.0), closed(c.leaves.size(), -1.0);
    size_t next = 0;
    // Eight seconds outlast the latest expected change, at 5.02 s, by almost three, so a late
    // unwanted change would also show.
    while (now() - start < 8.0) {
        // next carries over between passes, so each move is made once. The small tolerance keeps
        // rounding in the summed step times from delaying a move by a whole step.
        for (; next < c.moves.size() && c.moves[next].first <= now() - start + 1e-6; ++next) {
            switch (c.moves[next].second) {
                case Move::Enter:
                    moveTo("Ship", zone);
                    break;
                case Move::Leave:
                    moveAway("Ship");
                    break;
                case Move::TrafficEnters:
                    moveTo("Traffic", zone);
                    break;
                case Move::TrafficLeaves:
                    moveAway("Traffic");
                    break;
            }
        }
        steps(1);
        for (size_t i = 0; i < c.leaves.size(); ++i) {
            const std::string& state = leaf(c.bridge + std::string("/") + c.leaves[i]).stateName();
            // Only the first sighting counts; without the check for a negative time, each later
            // step in the same state would overwrite it.
            if (opened[i] < 0.0 && state == "Opening")
                opened[i] = now() - start;
            if (closed[i] < 0.0 && state == "Closing")
                closed[i] = now() - start;
        }
    }
    // The zone sees the ship at the next physics step, and a leaf takes its trigger at its next
    // frame: within a few steps of the authored times.
    for (size_t i = 0; i < c.leaves.size(); ++i) {
        SCOPED_TRACE(c.leaves[i]);
        if (c.opens < 0.0)
            EXPECT_LT(opened[i], 0.0);
        else
            EXPECT_NEAR(opened[i], c.opens, 0.05);
        if (c.closes < 0.0)
            EXPECT_LT(closed[i], 0.0);
        else
            EXPECT_NEAR(closed[i], c.closes, 0.05);
        EXPECT_EQ(leaf(c.bridge + std::string("/") + c.leaves[i]).stateName(), c.finalState);
    }
    // The single bridge logs one line when the ship leaves and none for traffic; the double bridge
    // logs none even for the ship.
    EXPECT_EQ(log.count(sw::EventKind::Log, "InTrigggerExit"), c.exitLines);
}

// In the late case the ship leaves at 1.0 s, before the leaf opens at 2.04 s, so no closing
// follows and the leaf ends in "Opening". The last argument names each test after its case; such
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Zones, Bridges,
                         ::testing::Values(BridgeCase{"OpensAfterItsDelayAndClosesOnLeaving",
                                                      "Bridge",
                                                      {"Leaf"},
                                                      {{0.0, Move::Enter}, {5.0, Move::Leave}},
                                                      2.04,
                                                      5.02,
                                                      "Closing",
                                                      1},
                                           BridgeCase{"AnOpenArrivingAfterTheShipLeftStillOpens",
                                                      "Bridge",
                                                      {"Leaf"},
                                                      {{0.0, Move::Enter}, {1.0, Move::Leave}},
                                                      2.04,
                                                      -1.0,
                                                      "Opening",
                                                      1},
                                           BridgeCase{"TrafficChangesNothing",
                                                      "Bridge",
                                                      {"Leaf"},
                                                      {{0.0, Move::TrafficEnters},
                                                       {3.0, Move::TrafficLeaves}},
                                                      -1.0,
                                                      -1.0,
                                                      "Down",
                                                      0},
                                           BridgeCase{"BothLeavesOfADoubleBridge",
                                                      "DoubleBridge",
                                                      {"LeafLeft", "LeafRight"},
                                                      {{0.0, Move::Enter}, {4.0, Move::Leave}},
                                                      1.04,
                                                      4.02,
                                                      "Closing",
                                                      0},
                                           BridgeCase{"ADoubleBridgeOpensLateToo",
                                                      "DoubleBridge",
                                                      {"LeafLeft", "LeafRight"},
                                                      {{0.0, Move::Enter}, {0.5, Move::Leave}},
                                                      1.04,
                                                      -1.0,
                                                      "Opening",
                                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the entry handler directly, so no step can pass between the entry and the first check. The
// trigger is still unset then, is set after one step, and is taken by the leaf in the step after
// that.
TEST_F(BridgeWorld, WithNoDelayTheBridgeOpensAtTheNextPassOfDelayedCallsNotInsideTheEntry) {
    BridgeOpen& zone = *object("Bridge/ApproachZone").getComponent<BridgeOpen>();
    zone.Delay = 0;
    zone.onTriggerEnter(*object("Ship").getComponent<sw::Collider>());
    EXPECT_FALSE(leaf("Bridge/Leaf").isTriggerSet("isOpen"));
    steps(1);
    EXPECT_TRUE(leaf("Bridge/Leaf").isTriggerSet("isOpen"));
    steps(1);
    EXPECT_EQ(leaf("Bridge/Leaf").stateName(), "Opening");
}

// The leaves are opened through their own triggers, not through the approach zone, so the closing
// seen here can come only from the closing zone.
TEST_F(BridgeWorld, TheClosingZoneClosesAnOpenBridge) {
    for (std::string bridge : {"Bridge", "DoubleBridge"}) {
        SCOPED_TRACE(bridge);
        std::vector<std::string> leaves = bridge == "Bridge"
                                              ? std::vector<std::string>{"/Leaf"}
                                              : std::vector<std::string>{"/LeafLeft", "/LeafRight"};
        for (const std::string& l : leaves)
            leaf(bridge + l).setTrigger("isOpen");
        // Gives the leaves time to open before the ship arrives.
        runSteps(3.5);
        moveTo("Ship", bridge + "/ClosingZone");
        // One step for the zone to see the ship and one for the leaf to take its trigger.
        steps(2);
        for (const std::string& l : leaves)
            EXPECT_EQ(leaf(bridge + l).stateName(), "Closing");
        // Takes the ship out of this closing zone before the next bridge's turn.
        moveAway("Ship");
        steps(1);
    }
}

TEST_F(BridgeWorld, ARevealZoneShowsItsGroupOnlyWhileTheShipIsInside) {
    const char* lamps[] = {"Lamp1", "Lamp2", "Lamp3"};
    for (const char* lamp : lamps)
        EXPECT_FALSE(shown(lamp));  // hidden when the level begins
    moveTo("Ship", "RevealZone");
    // A single step is enough here, unlike for the bridges: the group changes as soon as the zone
    // reports the ship, with no animation in between.
    steps(1);
    for (const char* lamp : lamps)
        EXPECT_TRUE(shown(lamp));
    EXPECT_FALSE(log.hasLine("SetActiveFalse"));
    moveAway("Ship");
    steps(1);
    for (const char* lamp : lamps)
        EXPECT_FALSE(shown(lamp));
    // One line for each lamp hidden; entering the zone logged none.
    EXPECT_EQ(log.count(sw::EventKind::Log, "SetActiveFalse"), 3);

    log.clear();
    moveTo("Traffic", "RevealZone");  // only the player's ship counts
    steps(1);
    EXPECT_FALSE(shown("Lamp1"));
    // A zone with an empty group must take both entry and exit without logging anything. The final
    // check also covers the traffic's entry, since the log was cleared before it.
    moveTo("Ship", "EmptyReveal");
    steps(1);
    moveAway("Ship");
    steps(1);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace game
