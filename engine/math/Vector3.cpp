/*
 * Takes roots of the squared length; vectors up to 1e-8 long normalize to exact zero, which
 * Quaternion::AngleAxis tests for.
 */
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine {

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-8f ? *this / m : Vector3{};
}

}  // namespace engine
