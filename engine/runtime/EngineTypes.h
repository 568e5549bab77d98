#pragma once

namespace engine {

// Registers the engine's own component and asset types with the type registry, so content
// can use them. Called once at start-up (and by test fixtures); calling it again is harmless.
void RegisterEngineTypes();

}  // namespace engine
