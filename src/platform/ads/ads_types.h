// Registers the house ads' component types with the scene loader.
#pragma once

namespace sw {

// Called from registerPlatformTypes().
void registerAdsTypes();

}  // namespace sw
