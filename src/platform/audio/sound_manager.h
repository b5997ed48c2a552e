// The sound manager: the engine's sound facility. It owns the sound backend, plays a source's
// clip once as an effect or loops it as music, keeps one music track per scene (starting one stops
// the others it tracks), and holds the global effect and music volumes. Every request is reported
// as a platform event ("sound", "music-start", "music-stop") with the clip's name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_backend.h"
#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

namespace sw {

class AudioSource;
class Engine;

class SoundManager : public EngineService {
public:
    using BackendFactory = std::function<std::unique_ptr<SoundBackend>()>;

    // What makes the backend of every sound manager created afterwards; without one (or when it
    // gives null) the manager uses the recording null backend. The desktop program installs the
    // sound device here; tests and headless runs leave it empty.
    static void setBackendFactory(BackendFactory factory);

    explicit SoundManager(Engine& engine);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    SoundBackend& backend() { return *backend_; }

    // The clip of that name (see AudioSource::clip), loaded once; kNoClip with a log line naming
    // `user` when the assets have no such clip.
    ClipId loadClip(const std::string& name, const std::string& user);

    // Plays the source's clip once, at the source's volume × `volumeScale` × the effect volume.
    void playSound(AudioSource& source, float volumeScale = 1.0f);
    // Loops the source's clip as music at the source's volume × `volumeScale` × the music
    // volume, and stops every other music source tracked in this scene. At a scene change music
    // stops being tracked (so it plays on) unless `persistent`.
    void playMusic(AudioSource& source, float volumeScale = 1.0f, bool persistent = false);
    // Stops the source at once, tracked or not, and forgets it.
    void stopMusic(AudioSource& source);

    // Both start at 1; held at 0 … 1. A new music volume applies at once to the music playing.
    float soundVolume() const { return soundVolume_; }
    void setSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);

    // The source is music that a later playMusic in this scene would stop.
    bool tracks(const AudioSource& source) const;

    // Advances the backend by the unscaled frame time: sound keeps playing during a pause.
    void frameEnd() override;
    // Music of the old scene stops being tracked (it keeps playing): the new scene's starts may
    // begin music of their own.
    void sceneChanged() override;

private:
    struct Music {
        Ref<AudioSource> source;
        float scale = 1.0f;
        bool persistent = false;
        bool tracked = true;
    };

    static std::string nameOf(const AudioSource& source);

    Engine& engine_;
    std::unique_ptr<SoundBackend> backend_;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::vector<Music> music_;  // every source started as music that still plays
};

}  // namespace sw
