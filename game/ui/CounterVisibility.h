#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// Shows the crowd's counter (and its backing) only where it reads. Past the finish line it
// goes for the rest of the run: the walls' numbers and the card count from there, and a counter
// riding above the crowd would sit on them (the next run reloads the scene, which shows it
// again). Before the run it shows only with `menu`: the character selector hides the menu and
// turns the camera onto its preview, which would lift the counter over the HUD; meanwhile the
// object's graphics are switched off. While `offer` (the bonus offer over the menu) is open
// the counter is off too, so it does not show through the offer's card.
class CounterVisibility final : public engine::Component {
public:
    engine::Ref<engine::GameObject> menu;
    engine::Ref<engine::GameObject> offer;

    void Update() override;
    static void Reflect(engine::TypeBuilder<CounterVisibility>& type);
};

}  // namespace game
