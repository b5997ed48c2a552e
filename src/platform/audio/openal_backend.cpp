/*
 * Plays clips through OpenAL by translating the integer clip and voice ids of the base class into
 * library buffers and sources, which one Device object holds in two maps. open() has to succeed
 * first, because it makes current the context that the later al calls act on. The base class's
 * addClip reaches uploadClip, which fills a buffer; play then attaches that buffer to a voice's
 * source. Library failures after opening are picked up by reading the error flag and end as log
 * lines.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>

#include "platform/core/log.h"

namespace sw {

// Owns the library objects, so destroying it releases a half-opened device as well as a complete
// one. open() relies on this when it returns early.
struct OpenAlSoundBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<ClipId, ALuint> buffers;
    std::map<VoiceId, ALuint> sources;
    // Starts at 1 because 0 is kNoVoice.
    VoiceId nextVoice = 1;

    ~Device() {
        // Sources go before buffers, since OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (auto& [id, source] : sources) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [id, buffer] : buffers)
            alDeleteBuffers(1, &buffer);
        if (context) {
            // The context is released before it is destroyed, and the device can only close once
            // its contexts are gone.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }

    // Null for an unknown or destroyed voice, which callers take as "do nothing". The pointer aims
    // into the map and holds until that voice is erased.
    const ALuint* source(VoiceId voice) const {
        auto found = sources.find(voice);
        return found == sources.end() ? nullptr : &found->second;
    }
};

namespace {

// Reads and clears the library's error flag, with one log line for a failure.
bool succeeded(const char* what) {
    // The flag keeps the first error since it was last read, so one check can cover several calls
    // before it, as in play().
    ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return true;
    const ALchar* text = alGetString(error);
    Log::line(std::string("sound: ") + what + " failed: " + (text ? text : "unknown error"));
    return false;
}

}  // namespace

std::unique_ptr<OpenAlSoundBackend> OpenAlSoundBackend::open() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    // Quietly: whoever asked falls back and says so once (the sound manager: "playing
    // silently").
    if (!device->device)
        return nullptr;
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context))
        return nullptr;
    alGetError();  // start from a clear error flag
    alListenerf(AL_GAIN, 1.0f);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<OpenAlSoundBackend>(new OpenAlSoundBackend(std::move(device)));
}

OpenAlSoundBackend::OpenAlSoundBackend(std::unique_ptr<Device> device)
    : device_(std::move(device)) {}

// Defaulted here because the header only declares Device, and unique_ptr needs the complete type
// to delete it.
OpenAlSoundBackend::~OpenAlSoundBackend() = default;

std::string OpenAlSoundBackend::deviceName() const {
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

bool OpenAlSoundBackend::uploadClip(ClipId clip, const WavData& wav, std::string& error) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!succeeded("creating a sound buffer")) {
        error = "no sound buffer available";
        return false;
    }
    // addClip has already run checkWav, so anything other than 2 channels is mono here.
    ALenum format = wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL copies the samples, so wav need not outlive the call. The size is in bytes: 1000
    // samples give 2000.
    alBufferData(buffer, format, wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size() * sizeof(wav.samples[0])),
                 static_cast<ALsizei>(wav.sampleRate));
    if (!succeeded("filling a sound buffer")) {
        // The buffer is not in the map yet, so Device would not release it.
        alDeleteBuffers(1, &buffer);
        error = "the sound device refused the samples";
        return false;
    }
    device_->buffers[clip] = buffer;
    return true;
}

VoiceId OpenAlSoundBackend::createVoice() {
    ALuint source = 0;
    alGenSources(1, &source);
    if (!succeeded("creating a sound source"))
        return kNoVoice;
    // Clips are not placed in the world: keep every source at the listener, unattenuated.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    succeeded("setting up a sound source");
    // Ids come from a counter rather than from the source name, which OpenAL may hand out again
    // after a deletion.
    VoiceId id = device_->nextVoice++;
    device_->sources[id] = source;
    return id;
}

void OpenAlSoundBackend::destroyVoice(VoiceId voice) {
    auto found = device_->sources.find(voice);
    if (found == device_->sources.end())
        return;
    alSourceStop(found->second);
    alDeleteSources(1, &found->second);
    succeeded("deleting a sound source");
    device_->sources.erase(found);
}

void OpenAlSoundBackend::play(VoiceId voice, ClipId clip, float gain, float pitch, bool loop) {
    const ALuint* source = device_->source(voice);
    if (!source)
        return;
    // OpenAL rejects a buffer change on a playing source, so the stop has to come first.
    alSourceStop(*source);
    auto buffer = device_->buffers.find(clip);
    if (buffer == device_->buffers.end()) {
        // Without this the earlier clip would stay attached to the voice.
        alSourcei(*source, AL_BUFFER, 0);
        succeeded("clearing a sound source");
        return;
    }
    alSourcei(*source, AL_BUFFER, static_cast<ALint>(buffer->second));
    alSourcef(*source, AL_GAIN, clampGain(gain));
    alSourcef(*source, AL_PITCH, clampPitch(pitch));
    alSourcei(*source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(*source);
    succeeded("playing a clip");
}

void OpenAlSoundBackend::stop(VoiceId voice) {
    if (const ALuint* source = device_->source(voice)) {
        alSourceStop(*source);
        succeeded("stopping a sound source");
    }
}

void OpenAlSoundBackend::setGain(VoiceId voice, float gain) {
    if (const ALuint* source = device_->source(voice)) {
        alSourcef(*source, AL_GAIN, clampGain(gain));
        succeeded("setting a gain");
    }
}

void OpenAlSoundBackend::setPitch(VoiceId voice, float pitch) {
    if (const ALuint* source = device_->source(voice)) {
        alSourcef(*source, AL_PITCH, clampPitch(pitch));
        succeeded("setting a pitch");
    }
}

void OpenAlSoundBackend::setLoop(VoiceId voice, bool loop) {
    if (const ALuint* source = device_->source(voice)) {
        alSourcei(*source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        succeeded("setting looping");
    }
}

bool OpenAlSoundBackend::isPlaying(VoiceId voice) const {
    const ALuint* source = device_->source(voice);
    if (!source)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(*source, AL_SOURCE_STATE, &state);
    // A source that is paused or was never started counts as not playing, and so does a failed
    // query.
    return succeeded("reading a source state") && state == AL_PLAYING;
}

void OpenAlSoundBackend::setMasterGain(float gain) {
    // The clamped value is stored so that masterGain() answers with what the listener was given.
    // Listener gain multiplies each source's own: 0.5 over a source at 0.4 gives 0.2.
    masterGain_ = clampGain(gain);
    alListenerf(AL_GAIN, masterGain_);
    succeeded("setting the master gain");
}

void OpenAlSoundBackend::update(float) {
    // The device mixes on its own thread; there is nothing to advance here.
}

}  // namespace sw
