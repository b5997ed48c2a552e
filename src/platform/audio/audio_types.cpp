/*
 * Makes a sound source's settings and its Play and Stop operations available to scene data.
 */
#include "platform/audio/audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/core/type_builder.h"

namespace sw {

void registerAudioTypes() {
    // The fields are bound to the members, bypassing the setters; AudioSource::awake() later
    // clamps the volume and loads the clip.
    registerType<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}

}  // namespace sw
