#include "frame/audio_manager.h"

#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

// Only the first player lives; a later scene's copy removes itself, so the music the first one
// plays carries on across scenes.
void AudioManager::awake() {
    if (!instance.get())
        instance.set(this);
    else if (instance.get() != this)
        engine().destroy(object());
    engine().scene().keepOnLoad(object());
}

void AudioManager::start() {
    fill(SoundAudioSources, "SFXSources");
    fill(MusicAudioSources, "MusicSources");
}

// A list longer than its children, or a child without a source, leaves those entries empty (and
// says so) instead of failing the whole fill.
void AudioManager::fill(std::vector<sw::Ref<sw::AudioSource>>& list, const char* holder) {
    sw::SceneObject* sources = object().findChild(holder);
    int children = sources ? sources->childCount() : 0;
    if (static_cast<int>(list.size()) > children)
        sw::Log::line("AudioManager: \"" + std::string(holder) + "\" has " +
                      std::to_string(children) + " sources for a list of " +
                      std::to_string(list.size()));
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        sw::AudioSource* source =
            i < children ? sources->child(i)->getComponent<sw::AudioSource>() : nullptr;
        if (i < children && !source)
            sw::Log::line("AudioManager: \"" + sources->child(i)->path() + "\" has no AudioSource");
        list[static_cast<size_t>(i)] = sw::Ref<sw::AudioSource>(source);
    }
}

sw::AudioSource* AudioManager::entry(const std::vector<sw::Ref<sw::AudioSource>>& list, int index,
                                     const char* operation) const {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        sw::Log::line("AudioManager: " + std::string(operation) + "(" + std::to_string(index) +
                      ") is outside a list of " + std::to_string(list.size()));
        return nullptr;
    }
    return list[static_cast<size_t>(index)].get();
}

void AudioManager::PlaySound(const std::string& Clip) {
    for (size_t i = 0; i < SoundAudioSources.size(); ++i)
        if (sw::AudioSource* s = SoundAudioSources[i].get(); s && s->name() == Clip)
            PlaySound(static_cast<int>(i));
}

void AudioManager::PlayMusic(const std::string& Clip) {
    for (size_t i = 0; i < MusicAudioSources.size(); ++i)
        if (sw::AudioSource* s = MusicAudioSources[i].get(); s && s->name() == Clip)
            PlayMusic(static_cast<int>(i));
}

void AudioManager::StopMusic(const std::string& Clip) {
    for (size_t i = 0; i < MusicAudioSources.size(); ++i)
        if (sw::AudioSource* s = MusicAudioSources[i].get(); s && s->name() == Clip)
            StopMusic(static_cast<int>(i));
}

void AudioManager::PlaySound(int index) {
    if (sw::AudioSource* s = entry(SoundAudioSources, index, "PlaySound"))
        engine().service<sw::SoundManager>().playSound(*s, 1.0f);
}

void AudioManager::PlayMusic(int index) {
    if (sw::AudioSource* s = entry(MusicAudioSources, index, "PlayMusic"))
        engine().service<sw::SoundManager>().playMusic(*s, 1.0f, false);
}

// The sound manager's stop also stops a source it no longer tracks (music from an earlier scene),
// so one call does both halves: stop the source at once and forget it as music.
void AudioManager::StopMusic(int index) {
    if (sw::AudioSource* s = entry(MusicAudioSources, index, "StopMusic"))
        engine().service<sw::SoundManager>().stopMusic(*s);
}

}  // namespace game
