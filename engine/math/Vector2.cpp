/*
 * Computes length and direction; lengths up to 1e-8 normalize to the zero vector, which avoids
 * dividing by zero.
 */
#include "engine/math/Vector2.h"

#include <cmath>

namespace engine {

float Vector2::Magnitude() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > 1e-8f ? *this / m : Vector2{};
}

}  // namespace engine
