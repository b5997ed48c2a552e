#include "frame/video_handler.h"

#include <string>

#include "platform/core/engine.h"

namespace game {

// Runs on every start of the first scene; the two marker keys make each block write only once.
// Block A runs before block B so that a fresh store ends with "Car1" = 3: block A's 0 for it is
// meant only for stores that already had block B.
void VideoHandler::start() {
    sw::Engine& e = engine();
    e.device().setSleepTimeout(sw::Device::kNeverSleep);

    sw::SettingsStore& store = e.store();
    if (!store.hasKey("NewPlayerPref")) {
        store.setInt("Car1", 0);
        store.setInt("NewPlayerPref", 0);
        store.setInt("YouTube", 0);
        store.setInt("HelpPref", 0);
        store.setInt("RateCount", 0);
    }
    if (store.hasKey("SetIntroCounter"))
        return;
    store.setInt("SetIntroCounter", 0);
    store.setFloat("SetMusicVolume", 1.0f);
    store.setFloat("SetSoundVolume", 1.0f);
    store.setInt("SetVideoCounter", 1);
    const int shipCounters[] = {0, 3, 5, 7, 9, 10};
    for (int ship = 0; ship < 6; ++ship)
        store.setInt("Car" + std::to_string(ship), shipCounters[ship]);
    store.setInt("CarIndex", 0);
    store.setInt("CurrentLevel", 1);
    store.setInt("TotalUnlockLevels", 1);
}

void VideoHandler::LoadScene() {
    sw::SettingsStore& store = engine().store();
    if (store.getInt("SetIntroCounter") == 0)
        store.setInt("SetIntroCounter", 1);
    engine().scenes().loadScene("MainMenu");
}

}  // namespace game
