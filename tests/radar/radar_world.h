// A headless radar over the radar fixtures and the shipped templates: an 800 × 480 screen stepped
// at 60 frames a second, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/platform_types.h"
#include "radar/ui_radar_v2.h"

namespace game {

class RadarWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kWidth = 800.0f;
    static constexpr float kHeight = 480.0f;

    RadarWorld() {
        sw::registerPlatformTypes();
        registerGameTypes();
        sw::EngineOptions o;
        o.assets.addRoot(SEAWARD_ASSETS);
        o.assets.addRoot(SEAWARD_FIXTURES "/radar");
        o.screenWidth = static_cast<int>(kWidth);
        o.screenHeight = static_cast<int>(kHeight);
        engine = std::make_unique<sw::Engine>(std::move(o));
    }

    // Requests the scene and runs the frame in which it becomes active.
    void open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().loadScene(scene)) << engine->scenes().lastError().message();
        engine->frame(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->frame(kDt);
    }

    sw::SceneObject& object(const std::string& path) {
        sw::SceneObject* o = engine->scene().findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    UIRadarV2& radar() {
        UIRadarV2* r = object("CanvasRadar/GameObject").getComponent<UIRadarV2>();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    // The record of the marker that tracks `target`.
    UIRadarV2::RadarMarker& record(const std::string& target) {
        UIRadarV2& r = radar();
        for (size_t i = 0; i < r.m_Targets.size(); ++i)
            if (r.m_Targets[i].get() && r.m_Targets[i]->name() == target)
                return r.m_MarkersList.at(i);
        ADD_FAILURE() << "no marker tracks " << target;
        static UIRadarV2::RadarMarker none;
        return none;
    }
    void place(const std::string& target, sw::Vec3 position) {
        object(target).transform().setPosition(position);
    }

    sw::LogCapture log;
    std::unique_ptr<sw::Engine> engine;
};

}  // namespace game
