// The rating prompt on the main menu: shown at 2, 5 and 7 completed levels only, closed for good
// by any rating, brought back by the close button at the next count.
#include "build_settings.h"
#include "menu_world.h"

namespace game {
namespace {

constexpr const char* kPanel = "MenuCanvas/RateUs/RateUsPanel";

class RateUs : public MenuWorld {
protected:
    // A count the level completions have raised since the prompt set itself up.
    void setCount(int count) {
        store().setInt("SerPlayerPref", 1);
        store().setInt("RateUs", count);
    }
    std::string star(int n) {
        return std::string(kPanel) + "/Box/Stars/StarButton" + std::to_string(n);
    }
    std::string litStars() {
        std::string out;
        for (int n = 1; n <= 5; ++n)
            out += shown(star(n) + "/Star") ? "*" : ".";
        return out;
    }
};

TEST_F(RateUs, ShowsOnlyAtTwoFiveAndSevenCompletedLevels) {
    firstRun();
    open("MainMenu");
    EXPECT_EQ(store().getInt("SerPlayerPref"), 1);
    EXPECT_EQ(store().getInt("RateUs"), 0);
    EXPECT_FALSE(shown(kPanel));
    for (int count = 1; count <= 50; ++count) {
        setCount(count);
        open("MainMenu");
        EXPECT_EQ(shown(kPanel), count == 2 || count == 5 || count == 7) << count;
        EXPECT_EQ(litStars(), ".....");
    }
}

TEST_F(RateUs, ClosingWithoutRatingBringsItBackAtTheNextCount) {
    firstRun();
    setCount(2);
    open("MainMenu");
    press(std::string(kPanel) + "/Box/Close");
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(store().getInt("RateUs"), 2);
    setCount(5);
    open("MainMenu");
    EXPECT_TRUE(shown(kPanel));
}

// One to four stars close the prompt 2 s later, five stars open the store page 1.5 s later;
// either way the prompt never returns.
TEST_F(RateUs, ARatingLightsItsStarsThanksAndEndsThePrompting) {
    struct Case {
        int stars;
        double closesAfter;
        bool opensStore;
    };
    const Case cases[] = {{1, 2.0, false}, {3, 2.0, false}, {4, 2.0, false}, {5, 1.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        firstRun();
        setCount(7);
        open("MainMenu");
        log.clear();
        press(star(c.stars));
        EXPECT_EQ(litStars(), std::string(static_cast<size_t>(c.stars), '*') +
                                  std::string(static_cast<size_t>(5 - c.stars), '.'));
        EXPECT_TRUE(shown(std::string(kPanel) + "/Box/ThanksText"));
        EXPECT_EQ(store().getInt("RateUs"), 50);
        runFor(c.closesAfter - 0.1);
        EXPECT_TRUE(shown(kPanel));
        runFor(0.15);
        EXPECT_FALSE(shown(kPanel));
        EXPECT_EQ(log.count(sw::EventKind::Url, sw::build::kStoreUrl), c.opensStore ? 1 : 0);
        open("MainMenu");
        EXPECT_FALSE(shown(kPanel));
    }
}

}  // namespace
}  // namespace game
