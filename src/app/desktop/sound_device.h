// Sends the game's sound to the sound device (OpenAL Soft). Without a device the sound manager
// falls back to its silent backend, after its one log line ("playing silently").
#pragma once

namespace sw::app {

void useSoundDevice();

}  // namespace sw::app
