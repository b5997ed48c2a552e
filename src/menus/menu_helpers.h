// Small steps the menu screens share: the sound cues they ask for only when the sound player
// exists, showing and hiding authored objects that may be missing, and bounds-checked lookups in
// authored lists.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace game::menu {

// The buttons the screens route through their `OnClick(name)` dispatcher.
enum class Named { RightArrow, LeftArrow, Back, WatchVideo, MoreGames, Unknown };

// "BTN_RARROW", "BTN_LARROW", "BTN_BACK", "BTN_WATCHVIDEO", "BTN_MOREGAMES"; anything else is
// Unknown, which the screens ignore.
Named buttonNamed(const std::string& name);

// What every dispatcher does with the buttons other than the arrows: the back button logs
// "BTN_BACK" and loads `backScene`; the video and more-games buttons are only logged.
void otherButton(sw::Engine& engine, Named name, const std::string& backScene);

// The settings' two volumes: the slider's value is stored ("SetSoundVolume" or "SetMusicVolume")
// and the stored value handed to the sound manager; a missing slider changes nothing.
enum class Volume { Sound, Music };
void storeVolume(sw::Engine& engine, const sw::Ref<sw::Slider>& slider, Volume which);

// Plays the effect cue if the sound player exists.
void playSound(const std::string& cue);

// Shows or hides the object (or the button's object); a missing one is skipped.
void setShown(const sw::Ref<sw::SceneObject>& object, bool shown);
void setShown(const sw::Ref<sw::Button>& button, bool shown);

// The entry at `index`, or null with a log line naming the list when the list is too short.
template <class T>
const T* entry(const std::vector<T>& list, int index, const char* owner, const char* field) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        sw::Log::line(std::string(owner) + ": " + field + " has no entry " + std::to_string(index));
        return nullptr;
    }
    return &list[static_cast<size_t>(index)];
}

}  // namespace game::menu
