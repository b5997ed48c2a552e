// A sound source on a scene object: one clip, played at the source's volume and pitch once or in
// a loop, plus short overlapping one-shots of the same clip. Playback goes through the engine's
// sound manager, which owns the sound backend.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/sound_backend.h"
#include "platform/core/component.h"

namespace sw {

class SoundManager;

class AudioSource : public Component {
public:
    // One-shots of one source that may sound at once; a further one restarts the oldest.
    static constexpr int kMaxOneShots = 4;

    // A clip name: the file "sounds/<name>.wav" among the assets. Loaded when the source awakes
    // (or at once, after that); a clip that cannot be found is logged and plays nothing.
    const std::string& clip() const { return clip_; }
    void setClip(const std::string& name);
    bool hasClip() const { return clipId_ != kNoClip; }

    // Held at 0 … 1, so a negative volume is silence.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // A playback-rate multiplier.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Starts the clip whenever the source becomes enabled on an active object.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning (looping if `loop`), replacing what the source played.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    // Plays the clip once over whatever the source plays, at volume × `volumeScale`.
    void playOneShot(float volumeScale = 1.0f);
    // The clip started by play() is sounding (one-shots do not count).
    bool isPlaying() const;
    int oneShotsPlaying() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend void registerAudioTypes();
    friend class SoundManager;

    struct OneShot {
        VoiceId voice;
        float scale;
    };

    // The sound manager plays music at a scale of its own (its music volume).
    void playScaled(float scale);
    void setScale(float scale);
    SoundBackend* backend() const;

    std::string clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;

    SoundManager* sound_ = nullptr;  // set at awake
    ClipId clipId_ = kNoClip;
    VoiceId voice_ = kNoVoice;
    float scale_ = 1.0f;
    std::vector<OneShot> oneShots_;  // oldest first
};

}  // namespace sw
