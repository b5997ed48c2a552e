// The crash rules on the player's ship: what each hazard does, what harmless objects do not,
// one crash per life, the fires one by one and the failure 6.5 s after the crash.
#include <string>
#include <vector>

#include "camera/camera_btn_press.h"
#include "camera/camera_smooth_follow_with_rotation.h"
#include "ships/ai_ship.h"
#include "rules_world.h"

namespace game {
namespace {

struct CrashCase {
    const char* object;
    bool crashes;
    int rockCues;   // "RockEffect" in the crash step
    int blastCues;  // "Blast" in the crash step (the first fire has one too)
    bool removed;
    bool insideLine;
    bool rockEffects;  // "RockEffectOnOff"'s children shown
    int explosions;    // explosion effects spawned
};

class CrashRules : public RulesWorld, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashRules, EachHazardHasItsOwnStepsAndHarmlessObjectsNone) {
    const CrashCase& c = GetParam();
    openRules();
    const sw::Vec3 where = object(c.object).transform().position();
    shipTo(c.object);
    steps(1);

    IngameHandler& level = handler();
    EXPECT_EQ(rules().isOnceRocks, c.crashes);
    EXPECT_EQ(rules().callOnce, c.crashes);
    EXPECT_EQ(level.isLevelFailed, c.crashes);
    EXPECT_EQ(vibrations(), c.crashes ? 1 : 0);
    EXPECT_EQ(cues("RockEffect"), c.rockCues);
    EXPECT_EQ(cues("Blast"), c.blastCues);
    EXPECT_EQ(object("RulesShip/ShipExplosion/Fire1").activeSelf(), c.crashes);
    EXPECT_EQ(!exists(c.object), c.removed);
    EXPECT_EQ(log.hasLine("Inside"), c.insideLine);
    for (const char* effect : {"RockEffect1", "RockEffect2", "RockEffect3"})
        EXPECT_EQ(object(std::string("RulesShip/RockEffectOnOff/") + effect).activeSelf(),
                  c.rockEffects);
    EXPECT_EQ(spawned("RulesBlast"), c.explosions);
    if (c.explosions > 0) {
        sw::SceneObject* blast = nullptr;
        for (sw::SceneObject* root : engine->scene().roots())
            if (root->name() == "RulesBlast")
                blast = root;
        EXPECT_NEAR(sw::distance(blast->transform().position(), where), 0.0f, 0.5f);
    }
    // The camera shakes and the camera button's views stand still past the end of its cycle.
    EXPECT_EQ(CameraSmoothFollowWithRotation::Instance()->m_Shake->isShaking(), c.crashes);
    EXPECT_EQ(CameraBtnPress::Instance()->testCam, c.crashes ? 5 : 0);
    EXPECT_EQ(object("Traffic").getComponent<AIShip>()->enabled(),
              std::string(c.object) != "Traffic");
}

INSTANTIATE_TEST_SUITE_P(Hazards, CrashRules,
                         ::testing::Values(CrashCase{"Rock", true, 1, 1, false, false, true, 0},
                                           CrashCase{"Traffic", true, 1, 1, false, false, false, 1},
                                           CrashCase{"SeaMine", true, 0, 2, true, false, false, 1},
                                           CrashCase{"FuelMine", true, 0, 2, true, true, false, 1},
                                           CrashCase{"FuelTank", false, 0, 0, false, false, false,
                                                     0},
                                           CrashCase{"Buoy", false, 0, 0, false, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.object); });

TEST_F(RulesWorld, OnlyTheFirstCrashOfALifeIsHandled) {
    openRules();
    shipTo("Rock");
    steps(1);
    shipTo("Traffic");
    steps(1);
    EXPECT_TRUE(object("Traffic").getComponent<AIShip>()->enabled());
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(cues("RockEffect"), 1);
    EXPECT_EQ(spawned("RulesBlast"), 0);
    shipAway();
    runSteps(7.0);
    EXPECT_EQ(log.count(sw::EventKind::Log, "Inside Level Failed"), 1);
    EXPECT_EQ(spawned("RulesBlast"), 1);  // the delayed failure's, at the ship
}

TEST_F(RulesWorld, TheFiresLightOneByOneAndTheFailureFollowsAtSixAndAHalfSeconds) {
    openRules();
    shipTo("Rock");
    steps(1);
    ASSERT_TRUE(rules().isOnceRocks);
    const double crash = now();
    shipAway();

    std::vector<double> lit(5, -1.0), blasts;
    double failed = -1.0;
    int blastCount = 0;
    auto look = [&] {
        for (int f = 0; f < 5; ++f)
            if (lit[f] < 0.0 &&
                object("RulesShip/ShipExplosion/Fire" + std::to_string(f + 1)).activeSelf())
                lit[f] = now() - crash;
        for (; blastCount < cues("Blast"); ++blastCount)
            blasts.push_back(now() - crash);
        if (failed < 0.0 && log.hasLine("Inside Level Failed"))
            failed = now() - crash;
    };
    look();  // the crash step's own pass of delayed calls lights the first fire
    while (now() - crash < 7.0) {
        steps(1);
        look();
    }
    const std::vector<double> expected = {0.0, 0.4, 0.7, 1.1, 1.3};
    ASSERT_EQ(blasts.size(), expected.size());
    for (size_t f = 0; f < expected.size(); ++f) {
        EXPECT_NEAR(lit[f], expected[f], 1e-4) << "Fire" << f + 1;
        EXPECT_NEAR(blasts[f], expected[f], 1e-4) << "Blast " << f;
    }
    EXPECT_NEAR(failed, 6.5, 1e-4);

    // No save point passed: the failed panel, the engine silenced, an explosion at the ship.
    EXPECT_TRUE(rules().once);
    EXPECT_TRUE(shown("HUD/LevelFailPanel"));
    EXPECT_FALSE(shown("HUD/WatchVideoResumePanel"));
    EXPECT_FALSE(shipEngine().audioOn);
    EXPECT_EQ(spawned("RulesBlast"), 1);

    // A second call only spawns another explosion: the failure is handed over once.
    rules().LevelFailed();
    steps(1);
    EXPECT_EQ(spawned("RulesBlast"), 2);
    EXPECT_EQ(log.count(sw::EventKind::Log, "Inside Level Failed"), 1);
}

TEST_F(RulesWorld, APausedGameHoldsTheFiresAndTheFailureBack) {
    openRules();
    shipTo("Rock");
    steps(1);
    shipAway();
    engine->time().setTimeScale(0.0f);
    runSteps(10.0);
    EXPECT_FALSE(object("RulesShip/ShipExplosion/Fire2").activeSelf());
    EXPECT_FALSE(log.hasLine("Inside Level Failed"));
    engine->time().setTimeScale(1.0f);
    runSteps(6.6);
    EXPECT_TRUE(object("RulesShip/ShipExplosion/Fire5").activeSelf());
    EXPECT_TRUE(log.hasLine("Inside Level Failed"));
}

}  // namespace
}  // namespace game
