/*
 * Keeps the clip records shared by sound backends: samples are checked, handed to the derived
 * class through uploadClip, and given a name and length entry only once that succeeds. loadClip
 * adds file reading and a path cache on top of addClip, and the clamps fix the ranges for gain and
 * pitch.
 */
#include "platform/audio/sound_backend.h"

#include <cmath>

#include "platform/core/log.h"

namespace sw {

ClipId SoundBackend::loadClip(const std::string& path) {
    // Only successes are cached, so a path that failed is read, and logged, again on the next
    // call.
    if (auto found = loadedPaths_.find(path); found != loadedPaths_.end())
        return found->second;
    WavResult read = readWavFile(path);
    if (!read.ok()) {
        Log::line("sound: cannot load clip " + read.error);
        return kNoClip;
    }
    ClipId clip = addClip(path, read.wav);
    if (clip != kNoClip)
        loadedPaths_[path] = clip;
    return clip;
}

ClipId SoundBackend::addClip(const std::string& name, const WavData& wav) {
    std::string problem = checkWav(wav);
    if (problem.empty() && wav.frames() == 0)
        problem = "no samples";
    // The id is used up only on success: if clip 3 is refused, the next clip is tried as 3.
    ClipId clip = nextClip_;
    if (problem.empty() && !uploadClip(clip, wav, problem) && problem.empty())
        problem = "the sound device refused it";
    if (!problem.empty()) {
        Log::line("sound: cannot load clip " + name + ": " + problem);
        return kNoClip;
    }
    ++nextClip_;
    clips_[clip] = {name, static_cast<float>(wav.seconds())};
    return clip;
}

float SoundBackend::clipLength(ClipId clip) const {
    auto found = clips_.find(clip);
    return found == clips_.end() ? 0.0f : found->second.seconds;
}

std::string SoundBackend::clipName(ClipId clip) const {
    auto found = clips_.find(clip);
    return found == clips_.end() ? std::string() : found->second.name;
}

float SoundBackend::clampGain(float gain) {
    if (!(gain > 0.0f))
        return 0.0f;  // also catches NaN
    return gain > 1.0f ? 1.0f : gain;
}

float SoundBackend::clampPitch(float pitch) {
    // Both range checks below are false for NaN, so it would otherwise pass through.
    if (std::isnan(pitch))
        return 1.0f;
    if (pitch < kMinPitch)
        return kMinPitch;
    return pitch > kMaxPitch ? kMaxPitch : pitch;
}

}  // namespace sw
