// The sound backend over the sound device (OpenAL Soft): one buffer per clip, one source per
// voice. Sources are head-relative at the listener, so clips play unattenuated and unpanned.
// Only one instance should exist at a time, since the device library has one current context.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/sound_backend.h"

namespace sw {

class OpenAlSoundBackend final : public SoundBackend {
public:
    // Opens the default output device. Without one (or when it refuses a context) it returns
    // null and logs nothing, so that the caller falls back to the null backend with its own one
    // line.
    static std::unique_ptr<OpenAlSoundBackend> open();
    ~OpenAlSoundBackend() override;

    // The name the device library gives the opened device.
    std::string deviceName() const;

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
    void update(float dt) override;

protected:
    bool uploadClip(ClipId clip, const WavData& wav, std::string& error) override;

private:
    struct Device;
    explicit OpenAlSoundBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
    float masterGain_ = 1.0f;
};

}  // namespace sw
