// The driving bot: plays a level headless through the player's own controls (the mission panel's
// start button, the gear lever and the steering wheel, dragged as a finger would) and reports how
// the attempt ended once its end has taken effect. It steers for the next checkpoint, the medals on
// the way and the parking point, and swerves around rocks, mines and traffic it sees ahead.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sw::app {

struct AutopilotOptions {
    std::string scene = "Level1";
    int ship = 0;      // the stored "CarIndex" for the run
    double dt = 0.02;  // fixed frame time
    unsigned long long seed = 0;
    bool straight = false;    // hold full throttle straight ahead and never steer
    double extraSeconds = 2;  // how long past the time limit a run may go before it is given up
    // The settings store file to play on; without one the run keeps a store in memory.
    std::optional<std::filesystem::path> store;
    std::filesystem::path programDir;
    std::filesystem::path assets;   // a data folder to read instead of the one beside the program
    std::ostream* trace = nullptr;  // when given: the game's events and the bot's course, timed
    std::optional<std::filesystem::path> record;  // a recording of the run to write there
};

struct AutopilotResult {
    bool loaded = false;
    std::string error;                    // why the scene could not be played
    std::vector<std::string> storeNotes;  // what the store said when it was opened
    std::string recordError;              // why the recording asked for was not written
    std::string level;
    int ship = 0;
    float timeLimit = 0.0f;
    float timeUsed = 0.0f;
    int medals = 0;
    int coins = 0;
    int checkpoints = 0;
    int checkpointTotal = 0;
    int hazards = 0;
    // "completed", "crashed", "timeout", or "parked" when the completion never came
    std::string outcome;
    // What the completion stored: the coins of its reward, and the number of open levels it
    // raised "TotalUnlockLevels" to (0: none opened).
    int reward = 0;
    int unlockedLevels = 0;
    bool completed() const { return outcome == "completed"; }
};

AutopilotResult runAutopilot(const AutopilotOptions& options);

// "Level3 ship 2: limit 95.0 s, used 61.3 s, medals 3/3, coins 200, checkpoints 3/3, completed,
// reward 1500 coins, unlocked level 4"
std::string resultLine(const AutopilotResult& result);

// Tags whose touch crashes the ship.
bool isHazardTag(const std::string& tag);

}  // namespace sw::app
