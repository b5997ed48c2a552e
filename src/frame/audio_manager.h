// The named sound player: one object that survives scene loads and plays sound cues by name.
// Its child "SFXSources" holds one audio source per effect cue and "MusicSources" one per music
// track, each on an object named after its cue; playback itself goes to the sound manager.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/shared_instance.h"

namespace game {

class AudioManager : public sw::Component {
public:
    // Authored lengths (how many children of "SFXSources" / "MusicSources" they take, from the
    // first); the entries are filled from those children when the player starts.
    std::vector<sw::Ref<sw::AudioSource>> SoundAudioSources;
    std::vector<sw::Ref<sw::AudioSource>> MusicAudioSources;

    // The live player, or null. It never searches: the player stores itself when created.
    static AudioManager* Instance() { return instance.get(); }

    // Every entry whose object bears the name, in list order; an unknown name does nothing.
    void PlaySound(const std::string& Clip);
    void PlayMusic(const std::string& Clip);
    void StopMusic(const std::string& Clip);
    // The entry at that place in the list.
    void PlaySound(int index);
    void PlayMusic(int index);
    void StopMusic(int index);

    void awake() override;
    void start() override;

private:
    inline static sw::StoredInstance<AudioManager> instance;

    void fill(std::vector<sw::Ref<sw::AudioSource>>& list, const char* holder);
    sw::AudioSource* entry(const std::vector<sw::Ref<sw::AudioSource>>& list, int index,
                           const char* operation) const;
};

}  // namespace game
