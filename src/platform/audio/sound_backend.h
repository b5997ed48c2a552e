// What audio sources need from a sound output: clips loaded from WAV files, voices that play one
// clip at a time (once or looping) with their own gain and pitch, and a master gain. One
// implementation drives the sound device, another only records (headless runs and tests); this
// header names no device library type.
#pragma once

#include <map>
#include <string>

#include "platform/audio/wav.h"

namespace sw {

using ClipId = int;
using VoiceId = int;

inline constexpr ClipId kNoClip = 0;
inline constexpr VoiceId kNoVoice = 0;

class SoundBackend {
public:
    // The pitch range both backends honour; a pitch is a playback-rate multiplier.
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    virtual ~SoundBackend() = default;
    SoundBackend(const SoundBackend&) = delete;
    SoundBackend& operator=(const SoundBackend&) = delete;

    // Loads a WAV file; loading the same path again gives the same clip. A missing or damaged
    // file writes one log line and gives kNoClip.
    ClipId loadClip(const std::string& path);
    // Makes a clip from samples in memory (empty, or not mono/stereo: one log line, kNoClip).
    ClipId addClip(const std::string& name, const WavData& wav);
    bool hasClip(ClipId clip) const { return clips_.count(clip) > 0; }
    // Seconds at pitch 1; 0 for an unknown clip.
    float clipLength(ClipId clip) const;
    // The name or path the clip was made from; empty for an unknown clip.
    std::string clipName(ClipId clip) const;

    // Voice ids are never reused, so a stale id is recognised and ignored by every call below.
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    // Starts `clip` from its beginning, replacing whatever the voice played. An unknown clip
    // leaves the voice silent.
    virtual void play(VoiceId voice, ClipId clip, float gain, float pitch, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    // Turning looping off lets the current pass finish.
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    // Scales everything played; 0 … 1.
    virtual void setMasterGain(float gain) = 0;
    virtual float masterGain() const = 0;

    // Called once per frame with the frame time.
    virtual void update(float dt) = 0;

    // Gains outside 0 … 1 are held at the nearest end, so a negative gain is silence.
    static float clampGain(float gain);
    // Pitches outside kMinPitch … kMaxPitch are held at the nearest end; NaN plays at 1.
    static float clampPitch(float pitch);

protected:
    SoundBackend() = default;
    // Hands a checked clip to the device under the id chosen here.
    virtual bool uploadClip(ClipId clip, const WavData& wav, std::string& error) = 0;

private:
    struct ClipInfo {
        std::string name;
        float seconds = 0.0f;
    };
    std::map<ClipId, ClipInfo> clips_;
    std::map<std::string, ClipId> loadedPaths_;
    ClipId nextClip_ = 1;
};

}  // namespace sw
