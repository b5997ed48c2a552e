// Registers the render layer's component types (Camera, MeshRenderer, ParticleEffect, Environment)
// with the scene loader.
#pragma once

namespace sw {

void registerRenderTypes();

}  // namespace sw
