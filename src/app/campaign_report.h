// The campaign report: the driving bot plays every level with every ship, and one table shows
// each level's time limit, the best time a ship made, the margin left, the medals the bot
// reached and how many hazards the level holds.
#pragma once

#include <ostream>
#include <vector>

#include "app/autopilot.h"

namespace sw::app {

inline constexpr int kLevelCount = 25;
inline constexpr int kShipCount = 6;

struct CampaignRow {
    int level = 0;
    bool loaded = false;
    float timeLimit = 0.0f;
    int bestShip = -1;  // the fastest ship that completed the level, or -1
    float bestTime = 0.0f;
    int medals = 0;  // the most medals of a completed run
    int hazards = 0;
};

// Plays one level with every ship; `base` gives the frame time, seed and data folder.
CampaignRow playLevel(int level, const AutopilotOptions& base);

void printCampaignReport(const AutopilotOptions& base, std::ostream& out);

}  // namespace sw::app
