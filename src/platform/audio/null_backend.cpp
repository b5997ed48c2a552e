/*
 * Simulates sound playback by bookkeeping alone. Requests change the stored state of a voice, and
 * update() moves playing voices along their clips, wrapping or stopping them at the end. Requests
 * that name an unknown voice change nothing, though while recording is on they are still logged.
 * The query methods read the same voice table.
 */
#include "platform/audio/null_backend.h"

#include <cmath>

namespace sw {

void NullSoundBackend::recordCalls(bool on) {
    recording_ = on;
    if (!on)
        calls_ = {};
}

void NullSoundBackend::record(const Call& call) {
    if (recording_)
        calls_.push_back(call);
}

VoiceId NullSoundBackend::createVoice() {
    // Ids count up from 1 and are not handed out again after a voice is destroyed, so a stale id
    // finds nothing instead of another caller's voice.
    VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullSoundBackend::destroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

void NullSoundBackend::play(VoiceId voice, ClipId clip, float gain, float pitch, bool loop) {
    // Recorded before the lookup and the clamping, so the log shows what was asked for even if the
    // voice is unknown.
    record({.kind = CallKind::Play,
            .voice = voice,
            .clip = clip,
            .gain = gain,
            .pitch = pitch,
            .loop = loop});
    Voice* v = find(voice);
    if (!v)
        return;
    v->clip = clip;
    v->gain = clampGain(gain);
    v->pitch = clampPitch(pitch);
    v->loop = loop;
    // Playing a voice that is already sounding starts it again from the beginning.
    v->position = 0.0;
    // With an unknown clip the voice takes the new settings but stays silent.
    v->playing = hasClip(clip);
}

void NullSoundBackend::stop(VoiceId voice) {
    record({.kind = CallKind::Stop, .voice = voice});
    if (Voice* v = find(voice)) {
        v->playing = false;
        // Stopping rewinds, so this is not a pause.
        v->position = 0.0;
    }
}

void NullSoundBackend::setGain(VoiceId voice, float gain) {
    record({.kind = CallKind::SetGain, .voice = voice, .gain = gain});
    if (Voice* v = find(voice))
        v->gain = clampGain(gain);
}

void NullSoundBackend::setPitch(VoiceId voice, float pitch) {
    record({.kind = CallKind::SetPitch, .voice = voice, .pitch = pitch});
    if (Voice* v = find(voice))
        v->pitch = clampPitch(pitch);
}

void NullSoundBackend::setLoop(VoiceId voice, bool loop) {
    record({.kind = CallKind::SetLoop, .voice = voice, .loop = loop});
    if (Voice* v = find(voice))
        v->loop = loop;
}

bool NullSoundBackend::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

void NullSoundBackend::setMasterGain(float gain) {
    record({.kind = CallKind::SetMasterGain, .gain = gain});
    // Kept apart from the voices: voiceGain() does not include it.
    masterGain_ = clampGain(gain);
}

void NullSoundBackend::update(float dt) {
    // Written as a negated test so that NaN is turned away together with zero and negative steps.
    if (!(dt > 0.0f))
        return;
    for (auto& [id, v] : voices_) {
        if (!v.playing)
            continue;
        double length = clipLength(v.clip);
        // Pitch scales the speed: a step of 0.5 s at pitch 2 moves the voice 1 s into its clip.
        v.position += double(dt) * v.pitch;
        if (v.position < length)
            continue;
        if (v.loop) {
            // Keeps the overshoot so a loop does not drift: in a 2 s clip, position 2.5 becomes
            // 0.5. A step spanning several rounds is handled too.
            v.position = std::fmod(v.position, length);
        } else {
            v.playing = false;
            v.position = 0.0;
        }
    }
}

std::vector<NullSoundBackend::Call> NullSoundBackend::plays() const {
    std::vector<Call> out;
    // Copies the matching requests in the order they were made; without recording the result is
    // empty.
    for (const Call& c : calls_)
        if (c.kind == CallKind::Play)
            out.push_back(c);
    return out;
}

ClipId NullSoundBackend::voiceClip(VoiceId voice) const {
    const Voice* v = find(voice);
    // The fallbacks here and in the queries below equal the defaults of a fresh Voice.
    return v ? v->clip : kNoClip;
}

float NullSoundBackend::voiceGain(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->gain : 1.0f;
}

float NullSoundBackend::voicePitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : 1.0f;
}

bool NullSoundBackend::voiceLoops(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->loop;
}

double NullSoundBackend::voicePosition(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0.0;
}

bool NullSoundBackend::uploadClip(ClipId, const WavData&, std::string&) {
    // Only the length matters here, and the base class keeps it.
    return true;
}

NullSoundBackend::Voice* NullSoundBackend::find(VoiceId voice) {
    auto found = voices_.find(voice);
    // Points into the map, whose entries do not move when others are added or erased; the pointer
    // holds until this voice is destroyed.
    return found == voices_.end() ? nullptr : &found->second;
}

const NullSoundBackend::Voice* NullSoundBackend::find(VoiceId voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

}  // namespace sw
