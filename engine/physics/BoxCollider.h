#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// A box that reports which other boxes it overlaps, through OnTriggerEnter/OnTriggerExit
// on every component of both objects. The box is `center`/`size` in the object's local
// units, placed by the object's world transform (position, rotation and scale). Two boxes
// meet only when at least one is a trigger, their layers are not ignored by the layer
// matrix, and both are enabled on objects active in the hierarchy. Field changes, moves
// and layer changes are read at the next physics step.
class BoxCollider final : public Component {
public:
    Vector3 center;                 // local units, relative to the object's origin
    Vector3 size = Vector3::One();  // local units, full edge lengths
    bool isTrigger = false;

    static void Reflect(TypeBuilder<BoxCollider>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;
    int32_t proxyIndex_ = -1;   // place in the physics world while enabled, -1 otherwise
    uint32_t proxySerial_ = 0;  // changes at every registration: pairs of an earlier one are stale
};

}  // namespace engine
