/*
 * Gives the sound manager a factory that opens the OpenAL backend whenever it is called.
 */
#include "app/desktop/sound_device.h"

#include "platform/audio/openal_backend.h"
#include "platform/audio/sound_manager.h"

namespace sw::app {

void useSoundDevice() {
    SoundManager::setBackendFactory(
        []() -> std::unique_ptr<SoundBackend> { return OpenAlSoundBackend::open(); });
}

}  // namespace sw::app
