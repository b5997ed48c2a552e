// The first scene's script: the first-run defaults in every state a store can be found in, and
// the way out to the main menu.
#include <cstdio>
#include <map>

#include "frame/video_handler.h"
#include "frame_world.h"

namespace game {
namespace {

// A store's content as text, "3" for an int and "0.25f" for a float, so that cases read plainly
// and a failure shows the whole difference.
using Content = std::map<std::string, std::string>;

// Turns the whole store into one map, so a single comparison catches missing keys, extra keys and
// wrong types. An int 1 becomes "1" and a float 1.0 becomes "1f", so a setting stored with the
// wrong type fails even though the numbers agree.
Content contentOf(const sw::SettingsStore& store) {
    Content c;
    for (const auto& e : store.entries()) {
        char text[32];
        if (e.isFloat)
            std::snprintf(text, sizeof text, "%gf", e.floatValue);
        else
            std::snprintf(text, sizeof text, "%d", e.intValue);
        c[e.key] = text;
    }
    return c;
}

// The reverse of contentOf: a trailing 'f' selects a float, and std::stof stops at that letter, so
// "0.25f" is stored as 0.25. Values must not be empty, since back() is read first. Keys not listed
// in c are left in the store.
void fill(sw::SettingsStore& store, const Content& c) {
    for (const auto& [key, value] : c)
        if (value.back() == 'f')
            store.setFloat(key, std::stof(value));
        else
            store.setInt(key, std::stoi(value));
}

// base is taken by value, so the shared table passed in stays unchanged; matching keys are
// replaced and new ones, such as TotalCoins in kPlayed, are added.
Content with(Content base, const Content& changes) {
    for (const auto& [key, value] : changes)
        base[key] = value;
    return base;
}

// Car1 is 3 because block B overwrites the 0 that block A writes. kPlayed is built from this
// table, so the table must stay above it: constants in one file are initialised in order.
const Content kFreshInstall = {{"NewPlayerPref", "0"},
                               {"YouTube", "0"},
                               {"HelpPref", "0"},
                               {"RateCount", "0"},
                               {"SetIntroCounter", "0"},
                               {"SetMusicVolume", "1f"},
                               {"SetSoundVolume", "1f"},
                               {"SetVideoCounter", "1"},
                               {"Car0", "0"},
                               {"Car1", "3"},
                               {"Car2", "5"},
                               {"Car3", "7"},
                               {"Car4", "9"},
                               {"Car5", "10"},
                               {"CarIndex", "0"},
                               {"CurrentLevel", "1"},
                               {"TotalUnlockLevels", "1"}};

// Progress a player makes after the first start; none of it may be rewritten.
const Content kPlayed = with(kFreshInstall, {{"SetIntroCounter", "1"},
                                             {"TotalCoins", "4321"},
                                             {"Car1", "2"},
                                             {"Car3", "0"},
                                             {"YouTube", "1"},
                                             {"HelpPref", "1"},
                                             {"MedalLevel2", "3"},
                                             {"CurrentLevel", "4"},
                                             {"SetMusicVolume", "0.25f"}});

class FirstRun : public FrameWorld {
protected:
    void startFirstScene() {
        engine->scene().create("VideoHandler").addComponent<VideoHandler>();
        engine->frame(kDt);
    }
};

// Block A goes by NewPlayerPref, block B by SetIntroCounter. With only B's marker present, A
// resets Car1 from 2 to 0 and RateCount from 4 to 0 but leaves TotalCoins at 50; with only A's, B
// sets Car1 to 3 and RateCount stays 2.
TEST_F(FirstRun, WritesEachBlockOnlyWhereItsMarkerIsMissing) {
    struct Case {
        const char* name;
        Content before;
        Content after;
    };
    const Case cases[] = {
        {"empty store: both blocks, block B's Car1 last", {}, kFreshInstall},
        {"second start", kPlayed, kPlayed},
        {"block B's marker without block A's: block A alone",
         {{"SetIntroCounter", "1"},
          {"Car1", "2"},
          {"YouTube", "1"},
          {"HelpPref", "1"},
          {"RateCount", "4"},
          {"TotalCoins", "50"},
          {"CurrentLevel", "4"}},
         {{"SetIntroCounter", "1"},
          {"NewPlayerPref", "0"},
          {"Car1", "0"},
          {"YouTube", "0"},
          {"HelpPref", "0"},
          {"RateCount", "0"},
          {"TotalCoins", "50"},
          {"CurrentLevel", "4"}}},
        {"block A's marker without block B's: block B alone",
         {{"NewPlayerPref", "0"},
          {"Car1", "2"},
          {"YouTube", "1"},
          {"HelpPref", "1"},
          {"RateCount", "2"}},
         with(kFreshInstall, {{"YouTube", "1"}, {"HelpPref", "1"}, {"RateCount", "2"}})},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps keys written by the previous one out of the exact
        // comparison below.
        engine = makeEngine();
        fill(engine->store(), c.before);
        startFirstScene();
        EXPECT_EQ(contentOf(engine->store()), c.after) << c.name;
        // Holds in each case, even when neither block has anything to write.
        EXPECT_EQ(engine->device().sleepTimeout(), sw::Device::kNeverSleep) << c.name;
    }
}

TEST_F(FirstRun, LeavingMarksTheIntroSeenAndOpensTheMainMenu) {
    struct Case {
        const char* stored;  // "SetIntroCounter" before; null: missing
        int after;
    };
    const Case cases[] = {{nullptr, 1}, {"0", 1}, {"1", 1}};
    for (const Case& c : cases) {
        engine = makeEngine();
        if (c.stored)
            engine->store().setInt("SetIntroCounter", std::stoi(c.stored));
        auto& handler = engine->scene().create("VideoHandler").addComponent<VideoHandler>();
        log.clear();
        // Called directly, with no frame stepped since the component was added; the marker must
        // already be stored when the call returns.
        handler.LoadScene();
        EXPECT_EQ(engine->store().getInt("SetIntroCounter"), c.after);
        // The rest of the frame still runs in the first scene.
        EXPECT_EQ(engine->scenes().activeSceneName(), "");
        // The requested scene comes in during this frame; the count afterwards shows that the
        // request was made just once.
        engine->frame(kDt);
        EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
        EXPECT_EQ(log.count(sw::EventKind::Load, "MainMenu"), 1);
    }
}

}  // namespace
}  // namespace game
