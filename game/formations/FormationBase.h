#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/formations/PointSequence.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace game {

// Base of the formation layouts: a generator of points on the ground plane around the
// object's origin, perturbed by 2D noise and scaled by a spread factor. Points are offsets
// in world axes (the object's rotation is not applied).
class FormationBase : public engine::Component {
public:
    // A fresh lazy sequence of the layout's points, reading the fields as they are now.
    virtual PointSequence EvaluatePoints() = 0;
    // (n, 0, n) with n the noise at (pos.x x _noise, pos.z x _noise); pos.y is ignored.
    engine::Vector3 GetNoise(engine::Vector3 pos) const;

    // Scale of a point's coordinates before the noise is sampled (0 to 1).
    float _noise = 0.0f;
    // The box: overall scale; the hexagon: the noise's amplitude.
    float Spread = 1.0f;

    // Reflects the fields shared by every layout (called by each layout's Reflect).
    template <typename T>
    static void ReflectBase(engine::TypeBuilder<T>& type) {
        type.Field("_noise", &FormationBase::_noise).Field("Spread", &FormationBase::Spread);
    }
};

}  // namespace game
