/*
 * Polls the game's finish flag every frame and deactivates its own object once it is set.
 */
#include "game/ui/HideOnFinish.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

namespace game {

void HideOnFinish::Update() {
    if (GameManager::Instance().Finish) GetGameObject().SetActive(false);
}

void HideOnFinish::Reflect(engine::TypeBuilder<HideOnFinish>&) {}

}  // namespace game
