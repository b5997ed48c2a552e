// Watches a level attempt frame by frame and tells how it went, as the bot's result line says it:
// decided when the ship parks or crashes or the time runs out, and over once that has taken
// effect (the completed panel with the reward and the unlock stored, the failed panel or the
// resume offer). The bot plays to it and a replay prints its line.
#pragma once

#include <string>

#include "app/autopilot.h"

namespace sw {
class Engine;
}

namespace sw::app {

class AttemptWatch {
public:
    // An end that has not taken effect this long after the decision never will.
    static constexpr double kLongestEnding = 10.0;

    // After the level's first frame; false (the result says why) without a level controller.
    bool begin(Engine& engine, const std::string& level, int ship);
    // Around each later frame; afterFrame is true once the attempt is over.
    void beforeFrame(Engine& engine);
    bool afterFrame(Engine& engine);

    bool decided() const { return decided_; }
    bool over() const { return over_; }
    // The game time past which the bot gives the attempt up: the limit and `extra` seconds, or
    // the longest ending past the decision.
    double giveUpAt(double extra) const;
    const AutopilotResult& result() const { return result_; }

private:
    AutopilotResult result_;
    float lastLeft_ = 0.0f;
    int levelsOpen_ = 0;
    int coinsBefore_ = 0;
    bool decided_ = false;
    bool over_ = false;
    double decidedAt_ = 0.0;
};

}  // namespace sw::app
