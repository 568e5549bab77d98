#pragma once

#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// Turns a coin's picture about its upright axis, as a spinning coin does: the picture (a
// camera-facing sprite) is narrowed by the cosine of its angle and mirrored while its back
// shows. Coins start at different angles, taken from where they stand, so a cluster does not
// turn in step. Game time.
class CoinSpin : public engine::Component {
public:
    // Full turns a second.
    float turnsPerSecond = 0.6f;
    // The narrowest the picture gets, as a share of its width: a coin seen edge on still
    // shows its rim.
    float edgeWidth = 0.14f;

    // The picture's width as a share of its full width (negative: mirrored) at `angle`
    // turns, never narrower than `edge` either way.
    static float TurnedWidth(float angle, float edge);

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<CoinSpin>& type);

private:
    float angle_ = 0.0f;
    float width_ = 1.0f;
};

}  // namespace game
