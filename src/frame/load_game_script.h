// The loading screen: plays the horn, waits 2 s, loads the chosen level in the background with
// its activation held back, follows the progress with a bar and a "Loading N %" text, and lets
// the level in once the progress reaches 0.85.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_manager.h"
#include "platform/render/material.h"
#include "platform/ui/graphic.h"

namespace game {

// "Loading " + the progress (0 … 1) in whole percent, truncated, + " %".
std::string loadingText(float progress);

class LoadGameScript : public sw::Component {
public:
    // The level scene to load; set when the loading screen opens, readable by anyone.
    inline static std::string levelName;

    // Authored: the percentage text, and the name of the bar's material, whose float "_Progress"
    // (0 … 1) is how far the bar is filled.
    sw::Ref<sw::Text> _loadingText;
    std::string _ProgressBar;

    // Reached by a delayed call: starts the background load.
    void LoadNextScene();

    void start() override;
    void update() override;

private:
    sw::Sequence LoadLevel();
    void show(float progress);

    std::shared_ptr<sw::AsyncLoad> _async;
    bool ChangeScene = false;
    std::shared_ptr<sw::Material> bar_;
};

}  // namespace game
