#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The run's coin counter on screen: shows GameManager.TempCoin on a label, refreshed in the
// frame a coin is picked up (the label is written only when the number changes).
class TempCoinText : public engine::Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TempCoinText>& type);

    engine::Ref<engine::Text> label;

private:
    void Show(int coins);

    int shown_ = -1;
};

}  // namespace game
