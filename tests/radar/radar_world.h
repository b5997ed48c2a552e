// A headless radar over the radar fixtures and the shipped templates: an 800 × 480 screen stepped
// at 60 frames a second, with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "radar/ui_radar_v2.h"
#include "support/game_world.h"

namespace game {

class RadarWorld : public GameWorld {
protected:
    static constexpr float kWidth = 800.0f;
    static constexpr float kHeight = 480.0f;

    RadarWorld()
        : GameWorld(
              WorldOptions("radar", false, static_cast<int>(kWidth), static_cast<int>(kHeight))) {}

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
};

}  // namespace game
