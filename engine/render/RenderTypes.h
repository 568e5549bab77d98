#pragma once

namespace engine {

// Registers the rendering components (Camera, SpriteRenderer, MeshRenderer, ParticleSystem,
// WorldText) and assets (Material, Skybox) with the type registry, and the content
// reference kinds "sprite:NAME" (SpriteLibrary) and "material:NAME" (MaterialLibrary).
// Called once at start-up after RegisterEngineTypes; calling it again is harmless.
void RegisterRenderTypes();

}  // namespace engine
