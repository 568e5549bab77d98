#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace game {

// Where member `index` of a crowd stands on the spiral that both crowds form: at distance
// distanceFactor x sqrt(index) from the centre, turned by radius x index radians. Returns
// (x, z) in the crowd's own plane; member 0 stands at the centre.
inline engine::Vector2 SpiralPoint(int index, float distanceFactor, float radius) {
    const float i = static_cast<float>(index);
    const float distance = distanceFactor * std::sqrt(i);
    const float angle = radius * i;
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

}  // namespace game
