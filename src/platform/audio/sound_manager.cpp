/*
 * Turns play requests on audio sources into scaled playback, platform events and a list of the
 * music in progress. The constructor picks the backend, so a factory has to be set before the
 * manager is created. playMusic adds to the list, sceneChanged releases entries from being
 * replaced, and frameEnd drops those that finished or whose source is gone.
 */
#include "platform/audio/sound_manager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_backend.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {

namespace {

// A function-local static is built on first use, so a factory can be set even during static
// initialisation.
SoundManager::BackendFactory& factory() {
    static SoundManager::BackendFactory f;
    return f;
}

}  // namespace

void SoundManager::setBackendFactory(BackendFactory f) {
    factory() = std::move(f);
}

SoundManager::SoundManager(Engine& engine) : engine_(engine) {
    if (factory())
        backend_ = factory()();
    if (!backend_) {
        // Having no factory is a normal setup, so only a factory that gave nothing is worth a
        // warning.
        if (factory())
            Log::warning("sound: no sound device, playing silently");
        backend_ = std::make_unique<NullSoundBackend>();
    }
}

SoundManager::~SoundManager() = default;

std::string SoundManager::nameOf(const AudioSource& source) {
    return source.clip().empty() ? source.name() : source.clip();
}

ClipId SoundManager::loadClip(const std::string& name, const std::string& user) {
    std::optional<std::filesystem::path> file;
    // An invalid name skips the file lookup and ends in the same log line as a missing file.
    if (Assets::validName(name))
        file = engine_.assets().find("sounds/" + name + ".wav");
    if (!file) {
        Log::line("sound: \"" + user + "\" has no clip \"" + name + "\" among the assets");
        return kNoClip;
    }
    return backend_->loadClip(file->string());
}

void SoundManager::playSound(AudioSource& source, float volumeScale) {
    Log::event(EventKind::Sound, nameOf(source));
    source.playOneShot(volumeScale * soundVolume_);
}

void SoundManager::playMusic(AudioSource& source, float volumeScale, bool persistent) {
    // The tracked music of this scene gives way; music from earlier scenes plays on.
    for (auto it = music_.begin(); it != music_.end();) {
        AudioSource* other = it->source.get();
        // Keeps the entry of `source` itself, which is updated below, and live music released by a
        // scene change. Entries whose source is gone fall through and are erased without an event.
        if (other == &source || (other && !it->tracked)) {
            ++it;
            continue;
        }
        if (other && other->isPlaying()) {
            other->stop();
            Log::event(EventKind::MusicStop, nameOf(*other));
        }
        it = music_.erase(it);
    }
    auto same = std::find_if(music_.begin(), music_.end(),
                             [&](const Music& m) { return m.source.get() == &source; });
    // One entry per source: restarting a track updates its scale and flags instead of listing it
    // twice.
    if (same == music_.end())
        same = music_.insert(music_.end(), Music{Ref<AudioSource>(&source)});
    same->scale = volumeScale;
    same->persistent = persistent;
    same->tracked = true;

    Log::event(EventKind::MusicStart, nameOf(source));
    source.setLoop(true);
    source.playScaled(volumeScale * musicVolume_);
}

void SoundManager::stopMusic(AudioSource& source) {
    // Sampled before the stop, so that the event is reported only for music that was sounding.
    bool wasPlaying = source.isPlaying();
    source.stop();
    std::erase_if(music_, [&](const Music& m) { return m.source.get() == &source; });
    if (wasPlaying)
        Log::event(EventKind::MusicStop, nameOf(source));
}

bool SoundManager::tracks(const AudioSource& source) const {
    return std::any_of(music_.begin(), music_.end(),
                       [&](const Music& m) { return m.tracked && m.source.get() == &source; });
}

void SoundManager::setSoundVolume(float volume) {
    soundVolume_ = SoundBackend::clampGain(volume);
}

void SoundManager::setMusicVolume(float volume) {
    musicVolume_ = SoundBackend::clampGain(volume);
    // Worked out from the stored scale, so changes do not pile up: scale 0.5 at volume 0.4 gives
    // 0.2, and back at volume 1 gives 0.5. Untracked music follows too.
    for (const Music& m : music_)
        if (AudioSource* s = m.source.get())
            s->setScale(m.scale * musicVolume_);
}

void SoundManager::sceneChanged() {
    for (Music& m : music_)
        if (!m.persistent)
            m.tracked = false;
}

void SoundManager::frameEnd() {
    // Updating first lets a track that ends in this step leave the list in the same frame.
    backend_->update(engine_.time().unscaledDeltaTime());
    std::erase_if(music_, [](const Music& m) {
        AudioSource* s = m.source.get();
        return !s || !s->isPlaying();
    });
}

}  // namespace sw
