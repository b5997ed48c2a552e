/*
 * Runs the bot once for each ship on a level, folds the results into a row, and prints a line per
 * level. The runs share the base options but not their outcomes.
 */
#include "app/campaign_report.h"

#include <cstdio>

namespace sw::app {

CampaignRow playLevel(int level, const AutopilotOptions& base) {
    CampaignRow row;
    row.level = level;
    for (int ship = 0; ship < kShipCount; ++ship) {
        AutopilotOptions o = base;
        o.scene = "Level" + std::to_string(level);
        o.ship = ship;
        o.straight = false;
        AutopilotResult r = runAutopilot(o);
        // A level that fails to load for the first ship leaves the row marked as not loaded.
        if (!r.loaded)
            return row;
        row.loaded = true;
        row.timeLimit = r.timeLimit;
        row.hazards = r.hazards;
        if (!r.completed())
            continue;
        // Medals and time are judged apart, so the most medals may belong to another ship than the
        // fastest one.
        if (r.medals > row.medals)
            row.medals = r.medals;
        // The strict comparison keeps the lower ship number on a tie.
        if (row.bestShip < 0 || r.timeUsed < row.bestTime) {
            row.bestShip = ship;
            row.bestTime = r.timeUsed;
        }
    }
    return row;
}

void printCampaignReport(const AutopilotOptions& base, std::ostream& out) {
    out << "level  limit s  best s  ship  margin s  margin %  medals  hazards\n";
    for (int level = 1; level <= kLevelCount; ++level) {
        CampaignRow row = playLevel(level, base);
        char line[160];
        if (!row.loaded) {
            std::snprintf(line, sizeof line, "%5d  (no such level)\n", level);
        } else if (row.bestShip < 0) {
            std::snprintf(line, sizeof line, "%5d  %7.1f  %6s  %4s  %8s  %8s  %6d  %7d\n", level,
                          row.timeLimit, "-", "-", "-", "-", 0, row.hazards);
        } else {
            // A limit of 95.0 and a best time of 61.3 give 33.7 s, shown as 35%.
            float margin = row.timeLimit - row.bestTime;
            std::snprintf(line, sizeof line, "%5d  %7.1f  %6.1f  %4d  %8.1f  %7.0f%%  %4d/3  %7d\n",
                          level, row.timeLimit, row.bestTime, row.bestShip, margin,
                          100.0f * margin / row.timeLimit, row.medals, row.hazards);
        }
        out << line;
        // Shows each row as soon as its level is done.
        out.flush();
    }
}

}  // namespace sw::app
