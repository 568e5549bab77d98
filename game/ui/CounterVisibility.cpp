/*
 * Picks each frame between two ways of hiding the object it sits on. Past the finish the whole
 * object is deactivated and nothing here turns it back on; before that only its graphics are
 * switched, so they can be shown again.
 */
#include "game/ui/CounterVisibility.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"

namespace game {

void CounterVisibility::Update() {
    engine::GameObject& self = GetGameObject();
    const GameManager& game = GameManager::Instance();
    if (game.Finish) {
        self.SetActive(false);
        return;
    }
    const engine::GameObject* shownWith = menu.Get();
    const engine::GameObject* over = offer.Get();
    const bool offerOpen = over != nullptr && over->ActiveInHierarchy();
    // An open offer hides the counter even during a run; an unset menu counts as visible.
    const bool shown = !offerOpen && (game.State || !shownWith || shownWith->ActiveInHierarchy());
    for (const auto& component : self.GetComponents()) {
        if (auto* graphic = dynamic_cast<engine::Graphic*>(component.get())) graphic->SetEnabled(shown);
    }
}

void CounterVisibility::Reflect(engine::TypeBuilder<CounterVisibility>& type) {
    type.Field("menu", &CounterVisibility::menu);
    type.Field("offer", &CounterVisibility::offer);
}

}  // namespace game
