/*
 * Turns taps and slider moves into scene loads, stored volumes, sounds and shown objects for the
 * menu screens. The functions keep no state of their own: a dispatcher maps a button's name with
 * buttonNamed and can pass what is not an arrow to otherButton. Missing references and a missing
 * audio manager are skipped quietly.
 */
#include "menus/menu_helpers.h"

#include "frame/audio_manager.h"
#include "platform/audio/sound_manager.h"

namespace game::menu {

// The match is exact and case-sensitive, so "btn_back" gives Unknown.
Named buttonNamed(const std::string& name) {
    if (name == "BTN_RARROW")
        return Named::RightArrow;
    if (name == "BTN_LARROW")
        return Named::LeftArrow;
    if (name == "BTN_BACK")
        return Named::Back;
    if (name == "BTN_WATCHVIDEO")
        return Named::WatchVideo;
    if (name == "BTN_MOREGAMES")
        return Named::MoreGames;
    return Named::Unknown;
}

void otherButton(sw::Engine& engine, Named name, const std::string& backScene) {
    switch (name) {
        case Named::Back:
            sw::Log::line("BTN_BACK");
            engine.scenes().loadScene(backScene);
            break;
        case Named::WatchVideo:
            sw::Log::line("BTN_WATCHVIDEO");
            break;
        case Named::MoreGames:
            sw::Log::line("BTN_MOREGAMES");
            break;
        // Listed without a default, so that a compiler can warn when a new Named value is not
        // handled here.
        case Named::RightArrow:
        case Named::LeftArrow:
        case Named::Unknown:
            break;
    }
}

void storeVolume(sw::Engine& engine, const sw::Ref<sw::Slider>& slider, Volume which) {
    const sw::Slider* s = slider.get();
    if (!s)
        return;
    // MainMenuHandler::start reads these same two keys to restore the volumes, so the spelling
    // must agree in both places.
    const char* key = which == Volume::Sound ? "SetSoundVolume" : "SetMusicVolume";
    sw::SettingsStore& store = engine.store();
    store.setFloat(key, s->value());
    sw::SoundManager& sound = engine.service<sw::SoundManager>();
    if (which == Volume::Sound)
        sound.setSoundVolume(store.getFloat(key));
    else
        sound.setMusicVolume(store.getFloat(key));
}

void playSound(const std::string& cue) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(cue);
}

void setShown(const sw::Ref<sw::SceneObject>& object, bool shown) {
    if (sw::SceneObject* o = object.get())
        o->setActive(shown);
}

void setShown(const sw::Ref<sw::Button>& button, bool shown) {
    if (sw::Button* b = button.get())
        b->object().setActive(shown);
}

}  // namespace game::menu
