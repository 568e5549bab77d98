#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

// One arithmetic gate across half the road. The crowd reads its operation and number:
// + n (own), x n (own, multiplying), - n (opponent's), / n (opponent's, dividing).
class Gate : public engine::Component {
public:
    // Draws the number (2..4 multiplying, 1..4 dividing, 15..59 otherwise) and writes
    // "X" or "+" and the number on the label.
    void InitialSetting();
    // The crowd size after passing this gate with `count` runners: + n, x n, - n, or / n
    // rounding toward zero. Computed in 64 bits and clamped to the 32-bit range, so a huge
    // crowd cannot overflow; a dividing gate showing 0 leaves the count unchanged.
    int Apply(int count) const;
    // Dresses the gate for its side once the run's target is known: the opponent's gates
    // take the opponent's icon, the opponent's material and "/" or "-" before the number;
    // the player's take the target's icon and material. The icon object is shown even when
    // the life-game data has no icon (the sprite is then cleared).
    void SetIcon();

    static void Reflect(engine::TypeBuilder<Gate>& type);

    engine::Ref<engine::WorldText> gateText;
    engine::Ref<engine::SpriteRenderer> gateIcon;
    int randomNumber = 0;
    bool multiply = false;
    bool isOpposite = false;
    engine::Ref<engine::SpriteRenderer> gateRenderer;
    engine::Ref<engine::Material> gate_screen;
    engine::Ref<engine::Material> gate_screen_oppo;
};

}  // namespace game
