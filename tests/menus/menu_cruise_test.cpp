// The ship behind the main menu: it sails round its loop again and again, the camera keeps it
// in view, nothing it does reaches the store, and the same run sails the same way every time.
#include "menus/menu_cruise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "menu_world.h"

namespace game {
namespace {

float flatDistance(sw::Vec3 a, sw::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string dump(const std::vector<sw::SettingsStore::Entry>& entries) {
    std::string text;
    for (const auto& e : entries)
        text += e.key + "=" +
                (e.isFloat ? std::to_string(e.floatValue) : std::to_string(e.intValue)) + "\n";
    return text;
}

class Cruise : public MenuWorld {
protected:
    Cruise() : MenuWorld(WorldOptions("cruise")) {}
    sw::Vec3 at(const std::string& path) { return object(path).transform().position(); }
};

TEST_F(Cruise, SailsPastEveryPointRoundAndRoundAgain) {
    open("ShortCruise");
    std::vector<std::string> points;
    for (int k = 0; k < 6; ++k)
        points.push_back("MenuCourse/Corner" + std::to_string(k));
    std::vector<float> nearest(points.size(), 1e9f);
    float farthestCamera = 0.0f;
    for (int f = 0; f < 60 * 120; ++f) {
        frames(1);
        for (size_t i = 0; i < points.size(); ++i)
            nearest[i] = std::min(nearest[i], flatDistance(at("MenuShip"), at(points[i])));
        if (f > 60 * 5)
            farthestCamera =
                std::max(farthestCamera, glm::length(at("MenuCamera") - at("MenuShip")));
    }
    auto& cruise = *object("MenuCruise").getComponent<MenuCruise>();
    EXPECT_GE(cruise.laps(), 3) << "twice round and on its way again";
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_LT(nearest[i], 15.0f) << points[i];
    // Within the slow camera's lag, whatever the ship does.
    EXPECT_LT(farthestCamera, 80.0f);
    EXPECT_LT(at("MenuShip").y, 3.0f) << "afloat";
}

class LivingMenu : public MenuWorld {};

// The menu's own first-run writes happen in its first frames; from then on the cruise, however far
// it goes, leaves every stored value as it was and adds nothing to the log.
TEST_F(LivingMenu, TheShipSailsOnAndTheStoreStaysAsItWas) {
    firstRun();
    open("MainMenu");
    frames(2);
    const std::string before = dump(store().entries());
    const sw::Vec3 start = object("MenuShip").transform().position();
    runFor(20.0);
    EXPECT_GT(object("MenuShip").transform().position().z - start.z, 150.0f);
    // Once round the course and on again: a long wait behind the menu.
    auto& cruise = *object("MenuCruise").getComponent<MenuCruise>();
    for (int s = 0; s < 300 && cruise.laps() < 2; ++s)
        runFor(1.0);
    EXPECT_EQ(cruise.laps(), 2);
    EXPECT_LT(glm::length(object("MenuShip").transform().position() - start), 60.0f);
    EXPECT_EQ(dump(store().entries()), before);
    // Scenery says nothing in the log: the menu's lines are the menu's own.
    EXPECT_FALSE(log.hasLine("m_FinalSpeed121"));
}

TEST(LivingMenuRuns, TheSameRunSailsTheSameWay) {
    auto poseAfter = [](double seconds) {
        auto engine = makeWorldEngine(WorldOptions());
        EXPECT_TRUE(engine->scenes().loadScene("MainMenu"));
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f)
            engine->frame(1.0f / 60.0f);
        const sw::Transform& t = engine->scene().find("MenuShip")->transform();
        return std::make_pair(t.position(), t.rotation());
    };
    auto a = poseAfter(15.0);
    auto b = poseAfter(15.0);
    EXPECT_EQ(std::memcmp(&a.first, &b.first, sizeof a.first), 0);
    EXPECT_EQ(std::memcmp(&a.second, &b.second, sizeof a.second), 0);
}

}  // namespace
}  // namespace game
