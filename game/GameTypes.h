#pragma once

namespace game {

// Registers every game component and table type with the engine's type registry, so
// scenes, templates and tables can use them. Called once at start-up; repeating is harmless.
void RegisterGameTypes();

}  // namespace game
