// Registers the ad service's component types with the scene loader.
#pragma once

namespace game {

// Called from registerGameTypes().
void registerAdsTypes();

}  // namespace game
