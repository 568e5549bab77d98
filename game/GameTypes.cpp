#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace game {

void RegisterGameTypes() {
    // The game's components join here as their subsystems are built.
}

}  // namespace game
