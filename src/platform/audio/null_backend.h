// A sound backend without a device, for headless runs and tests. It keeps the state a device
// would report (which voice plays which clip, how far it has got, at what gain and pitch) and,
// when a test asks for it, a record of every request, so tests can check what was played.
#pragma once

#include <map>
#include <vector>

#include "platform/audio/sound_backend.h"

namespace sw {

class NullSoundBackend final : public SoundBackend {
public:
    enum class CallKind { Play, Stop, SetGain, SetPitch, SetLoop, SetMasterGain };

    // One request, with the values as the caller passed them (before clamping); fields a kind
    // does not use keep their defaults.
    struct Call {
        CallKind kind = CallKind::Play;
        VoiceId voice = kNoVoice;
        ClipId clip = kNoClip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    NullSoundBackend() = default;

    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, ClipId clip, float gain, float pitch, bool loop) override;
    void stop(VoiceId voice) override;
    void setGain(VoiceId voice, float gain) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setLoop(VoiceId voice, bool loop) override;
    bool isPlaying(VoiceId voice) const override;
    void setMasterGain(float gain) override;
    float masterGain() const override { return masterGain_; }
    // Advances every playing voice by dt × its pitch; a one-shot stops at the end of its clip.
    void update(float dt) override;

    // Off by default: a long run would otherwise keep every request it ever made. Switching it
    // off also drops what was recorded.
    void recordCalls(bool on);
    bool recordsCalls() const { return recording_; }
    // Every request since recording began, in order, including those naming unknown voices.
    const std::vector<Call>& calls() const { return calls_; }
    // The Play requests only.
    std::vector<Call> plays() const;
    void clearCalls() { calls_.clear(); }

    // A voice's effective state (clamped gain and pitch); defaults for an unknown voice.
    bool hasVoice(VoiceId voice) const { return voices_.count(voice) > 0; }
    ClipId voiceClip(VoiceId voice) const;
    float voiceGain(VoiceId voice) const;
    float voicePitch(VoiceId voice) const;
    bool voiceLoops(VoiceId voice) const;
    // Seconds into the clip, at pitch 1.
    double voicePosition(VoiceId voice) const;

protected:
    bool uploadClip(ClipId clip, const WavData& wav, std::string& error) override;

private:
    struct Voice {
        ClipId clip = kNoClip;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;
    };

    void record(const Call& call);
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float masterGain_ = 1.0f;
    bool recording_ = false;
    std::vector<Call> calls_;
};

}  // namespace sw
