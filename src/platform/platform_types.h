// Registers the engine layer's own component types with the scene loader.
#pragma once

namespace sw {

// Idempotent; every program and test that loads scene data calls it first.
void registerPlatformTypes();

}  // namespace sw
