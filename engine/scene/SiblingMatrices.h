#pragma once

#include <cstring>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// World matrices of many objects under the same parent, read one after the other (a
// crowd's runners): siblings turned and scaled alike share the turned part of their
// world matrices, so only the first works it out and the rest add their own origin. The
// numbers are the ones Transform::LocalToWorldMatrix gives, bit for bit. It keeps the
// parent's matrix as first read, so it serves one pass over a scene that does not change
// meanwhile; make a new one (or Forget) for the next.
class SiblingMatrices {
public:
    Matrix4x4 WorldOf(const Transform& transform);
    void Forget() { valid_ = false; }

private:
    template <typename T>
    static bool SameBits(const T& a, const T& b) {
        // Bits, not values, are what must match (-0 is not 0 here): the structs are plain floats.
        return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
    }

    bool valid_ = false;
    const Transform* parent_ = nullptr;
    Matrix4x4 parentToWorld_;
    Quaternion rotation_;
    Vector3 scale_;
    Matrix4x4 last_;  // the last world matrix worked out in full
};

}  // namespace engine
