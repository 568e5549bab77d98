#pragma once

#include "engine/scene/Component.h"

namespace game {

// One coin of a cluster. Every runner (tag "Chibi") that enters it adds one coin to the
// run's count and starts the coin shrinking and rising out of sight; it is deactivated when
// the first such animation ends, so runners arriving within that half second count too.
class Coin : public engine::Component {
public:
    void OnTriggerEnter(engine::BoxCollider& other) override;

    static void Reflect(engine::TypeBuilder<Coin>&) {}
};

}  // namespace game
