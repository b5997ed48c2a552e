// Registers the sound module's component types with the scene loader.
#pragma once

namespace sw {

// Called once from registerPlatformTypes().
void registerAudioTypes();

}  // namespace sw
