/*
 * Plays one clip through a main voice and a small pool of one-shot voices. Nothing reaches the
 * backend until awake() has fetched the sound manager; before that the setters just store their
 * values. Voices are created when first needed, reused for later plays and given back when the
 * component is destroyed.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace sw {

SoundBackend* AudioSource::backend() const {
    return sound_ ? &sound_->backend() : nullptr;
}

void AudioSource::awake() {
    sound_ = &engine().service<SoundManager>();
    // Scene data fills volume_ directly, without setVolume(), so the range is enforced here.
    volume_ = SoundBackend::clampGain(volume_);
    setClip(clip_);
}

void AudioSource::onEnable() {
    if (playOnAwake_)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    SoundBackend* b = backend();
    if (!b)
        return;
    if (voice_ != kNoVoice)
        b->destroyVoice(voice_);
    for (const OneShot& s : oneShots_)
        b->destroyVoice(s.voice);
    // Forgetting the ids keeps later calls from naming voices that no longer exist.
    voice_ = kNoVoice;
    oneShots_.clear();
}

void AudioSource::setClip(const std::string& name) {
    clip_ = name;
    if (!sound_)
        return;  // loaded at awake
    // An empty name leaves no clip id, which makes play() and playOneShot() do nothing. A voice
    // already playing is not touched.
    clipId_ = name.empty() ? kNoClip : sound_->loadClip(name, object().path());
}

void AudioSource::setVolume(float volume) {
    volume_ = SoundBackend::clampGain(volume);
    SoundBackend* b = backend();
    if (!b)
        return;
    // The gain is a product, so a volume of 0.5 at scale 0.4 sounds at 0.2. Each one-shot keeps
    // the scale it was started with.
    if (voice_ != kNoVoice)
        b->setGain(voice_, volume_ * scale_);
    for (const OneShot& s : oneShots_)
        b->setGain(s.voice, volume_ * s.scale);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    SoundBackend* b = backend();
    if (!b)
        return;
    if (voice_ != kNoVoice)
        b->setPitch(voice_, pitch_);
    for (const OneShot& s : oneShots_)
        b->setPitch(s.voice, pitch_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (SoundBackend* b = backend(); b && voice_ != kNoVoice)
        b->setLoop(voice_, loop_);
}

void AudioSource::play() {
    playScaled(1.0f);
}

void AudioSource::playScaled(float scale) {
    SoundBackend* b = backend();
    if (!b || clipId_ == kNoClip)
        return;
    // Set on every start, so a plain play() returns to scale 1 after the sound manager has used
    // another.
    scale_ = scale;
    if (voice_ == kNoVoice)
        voice_ = b->createVoice();
    b->play(voice_, clipId_, volume_ * scale_, pitch_, loop_);
}

void AudioSource::setScale(float scale) {
    scale_ = scale;
    if (SoundBackend* b = backend(); b && voice_ != kNoVoice)
        b->setGain(voice_, volume_ * scale_);
}

void AudioSource::stop() {
    SoundBackend* b = backend();
    if (!b)
        return;
    if (voice_ != kNoVoice)
        b->stop(voice_);
    // Stopped one-shots stay in the list, where playOneShot() finds them idle and reuses them.
    for (const OneShot& s : oneShots_)
        b->stop(s.voice);
}

void AudioSource::playOneShot(float volumeScale) {
    SoundBackend* b = backend();
    if (!b || clipId_ == kNoClip)
        return;
    // Picks a voice in three steps: an idle one, else a new one while there are fewer than four,
    // else the oldest, whose sound is cut off.
    auto idle = std::find_if(oneShots_.begin(), oneShots_.end(),
                             [b](const OneShot& s) { return !b->isPlaying(s.voice); });
    OneShot shot{kNoVoice, volumeScale};
    if (idle != oneShots_.end()) {
        // The voice is copied out before the erase, which invalidates the iterator. Erasing and
        // appending again keeps the list ordered from oldest to newest.
        shot.voice = idle->voice;
        oneShots_.erase(idle);
    } else if (static_cast<int>(oneShots_.size()) < kMaxOneShots) {
        shot.voice = b->createVoice();
    } else {
        shot.voice = oneShots_.front().voice;
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back(shot);  // the newest goes last
    b->play(shot.voice, clipId_, volume_ * volumeScale, pitch_, false);
}

bool AudioSource::isPlaying() const {
    SoundBackend* b = backend();
    return b && voice_ != kNoVoice && b->isPlaying(voice_);
}

int AudioSource::oneShotsPlaying() const {
    SoundBackend* b = backend();
    if (!b)
        return 0;
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [b](const OneShot& s) { return b->isPlaying(s.voice); }));
}

}  // namespace sw
