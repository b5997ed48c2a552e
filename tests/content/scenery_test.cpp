// The scenery of the game's places, as the engine loads it: everything in the water that a ship
// can touch is solid and counts as rock, and every level keeps its scenery clear of its course.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/renderer.h"
#include "support/game_world.h"

namespace {

using sw::Collider;
using sw::ColliderShape;
using sw::SceneObject;
using sw::Vec3;
using Vec2 = std::array<float, 2>;

// The names the level tool gives the scenery it places, by the start of the name.
constexpr std::array<const char*, 8> kSceneryNames = {"Shore",  "Quay",   "Shed",       "Crane",
                                                      "Moored", "Island", "Lighthouse", "Platform"};

bool isScenery(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->parent())
        root = root->parent();
    return std::any_of(kSceneryNames.begin(), kSceneryNames.end(),
                       [&](const char* stem) { return root->name().rfind(stem, 0) == 0; });
}

bool countsAsRock(const SceneObject& o) {
    return o.tag() == "Rocks" || o.tag() == "AIShip";
}

class SceneryPieces : public game::GameWorld {
protected:
    SceneryPieces() : GameWorld(game::WorldOptions("scenery")) {}

    // A ray straight down onto `at` from high above finds a collider of `piece` that counts as
    // rock; so does one of four rays a hand's breadth round it, for points on a collider's edge.
    bool solidAt(const SceneObject& piece, Vec3 at) {
        for (Vec3 offset : {Vec3(0.0f), Vec3(0.2f, 0, 0), Vec3(-0.2f, 0, 0), Vec3(0, 0, 0.2f),
                            Vec3(0, 0, -0.2f)}) {
            auto hit = sw::Physics::raycast(Vec3(at.x, 300.0f, at.z) + offset, Vec3(0, -1, 0));
            if (!hit)
                continue;
            const SceneObject* root = hit->object;
            while (root->parent())
                root = root->parent();
            if (root == &piece && countsAsRock(*hit->object))
                return true;
        }
        return false;
    }
};

// Each piece's model, wherever it meets the water from a hull's bottom to its deck, stands over a
// collider of the piece tagged as rock: no beach, quay wall or leg that a ship could sail into.
TEST_F(SceneryPieces, EverythingAtTheWaterlineIsSolidAndCountsAsRock) {
    open("SceneryPieces");
    frames(1);
    for (const char* name : {"Coast1", "Coast2", "Quay", "Island1", "Island2", "Island3", "Island4",
                             "Lighthouse", "Platform"}) {
        SceneObject& piece = object(name);
        auto* renderer = piece.getComponent<sw::MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << name;
        ASSERT_NE(renderer->mesh(), nullptr) << name;
        int tested = 0, open = 0;
        Vec3 first{0.0f};
        for (const sw::MeshPrimitive& p : renderer->mesh()->primitives) {
            for (size_t i = 0; i < p.positions.size(); i += 3) {
                const Vec3 at = piece.transform().transformPoint(p.positions[i]);
                if (at.y < -0.5f || at.y > 2.5f)
                    continue;
                ++tested;
                if (!solidAt(piece, at) && open++ == 0)
                    first = at - piece.transform().position();
            }
        }
        EXPECT_GT(tested, 0) << name;
        EXPECT_EQ(open, 0) << name << ": " << open << " of " << tested
                           << " points at the waterline are open water, the first at " << first.x
                           << " " << first.y << " " << first.z << " from its origin";
    }
}

class LevelScenery : public game::GameWorld, public ::testing::WithParamInterface<int> {
protected:
    LevelScenery() : GameWorld(game::WorldOptions()) {
        engine->store().setInt("CurrentLevel", GetParam());
        engine->store().setInt("TotalUnlockLevels", GetParam());
        engine->store().setInt("HelpPref", 1);
    }
};

Vec2 flat(Vec3 v) {
    return {v.x, v.z};
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b[0] - a[0], dz = b[1] - a[1];
    const float ll = dx * dx + dz * dz;
    const float t =
        ll == 0.0f ? 0.0f : std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / ll, 0.0f, 1.0f);
    return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz);
}

// The circle a collider covers on the water, as the driving bot reckons obstacles.
void circleOf(const Collider& c, Vec2& centre, float& radius) {
    const sw::Transform& t = c.object().transform();
    const Vec3 scale = t.lossyScale();
    const ColliderShape s = c.shape();
    centre = flat(t.transformPoint(c.center()));
    radius = 0.0f;
    if (s.kind == ColliderShape::Kind::Sphere) {
        radius = s.radius * std::max({scale.x, scale.y, scale.z});
    } else if (s.kind == ColliderShape::Kind::ConvexHull) {
        for (const Vec3& p : *s.points)
            radius = std::max(radius, std::hypot(p.x * scale.x, p.z * scale.z));
    } else {
        radius = 0.5f * std::hypot(s.size.x * scale.x, s.size.z * scale.z);
    }
}

// The course's line, from the spawn point through the checkpoints in order to the parking point,
// and its medals beside it: the scenery keeps this much water round them.
constexpr float kClearWater = 40.0f;

TEST_P(LevelScenery, StandsClearOfTheCourseAndCountsAsRock) {
    open("Level" + std::to_string(GetParam()));
    frames(1);
    sw::Scene& scene = engine->scene();
    std::map<int, Vec2> checkpoints;
    for (SceneObject* o : scene.findAllWithTag("RadarTest"))
        checkpoints[std::stoi(o->name().substr(5))] = flat(o->transform().position());
    SceneObject* parking = scene.findWithTag("Parking_Point");
    ASSERT_NE(parking, nullptr);
    std::vector<Vec2> line = {{0.0f, 0.0f}};
    for (const auto& [number, at] : checkpoints)
        line.push_back(at);
    line.push_back(flat(parking->transform().position()));
    std::vector<Vec2> medals;
    for (SceneObject* o : scene.findAllWithTag("Medal"))
        medals.push_back(flat(o->transform().position()));
    ASSERT_EQ(medals.size(), 3u);

    int solids = 0;
    for (Collider* c : scene.findAll<Collider>()) {
        if (c->isTrigger() || !isScenery(c->object()))
            continue;
        ++solids;
        const std::string name = c->object().name();
        EXPECT_TRUE(countsAsRock(c->object())) << name << " is tagged " << c->object().tag();
        Vec2 centre;
        float radius;
        circleOf(*c, centre, radius);
        float nearest = std::numeric_limits<float>::max();
        for (size_t i = 0; i + 1 < line.size(); ++i)
            nearest = std::min(nearest, segmentDistance(centre, line[i], line[i + 1]));
        for (Vec2 m : medals)
            nearest = std::min(nearest, std::hypot(centre[0] - m[0], centre[1] - m[1]));
        EXPECT_GE(nearest - radius, kClearWater)
            << name << " at " << centre[0] << " " << centre[1] << ", " << radius << " round";
    }
    EXPECT_GT(solids, 0) << "a level without scenery";
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelScenery, ::testing::Range(1, 26),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
