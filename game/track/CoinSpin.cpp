/*
 * Advances an angle in turns each frame and sets the picture's x scale from its cosine.
 */
#include "game/track/CoinSpin.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"

namespace game {

float CoinSpin::TurnedWidth(float angle, float edge) {
    const float c = std::cos(angle * 2.0f * std::numbers::pi_v<float>);
    // With an edge of 0.14, angle 0 gives 1, 0.5 gives -1, and near 0.25 the cosine is almost 0,
    // so the result is held at 0.14 with the cosine's sign.
    if (std::abs(c) >= edge) return c;
    return c < 0.0f ? -edge : edge;
}

void CoinSpin::Start() {
    const engine::Vector3 at = GetTransform().GetPosition();
    // Neighbours a unit apart start about a third of a turn apart.
    angle_ = std::fmod(std::abs(at.x * 0.37f + at.z * 0.29f), 1.0f);
    width_ = GetTransform().GetLocalScale().x;
}

void CoinSpin::Update() {
    angle_ = std::fmod(angle_ + turnsPerSecond * engine::Time::DeltaTime(), 1.0f);
    engine::Transform& t = GetTransform();
    engine::Vector3 scale = t.GetLocalScale();
    // Scaled from the width saved in Start, not the current one, so the narrowing never compounds.
    scale.x = width_ * TurnedWidth(angle_, edgeWidth);
    t.SetLocalScale(scale);
}

void CoinSpin::Reflect(engine::TypeBuilder<CoinSpin>& type) {
    type.Field("turnsPerSecond", &CoinSpin::turnsPerSecond).Field("edgeWidth", &CoinSpin::edgeWidth);
}

}  // namespace game
