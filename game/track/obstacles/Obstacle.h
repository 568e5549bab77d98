#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Component.h"

namespace game {

// Base of the road's hazards. Each kind starts one endless movement on its first frame
// (ExecuteMovement); runners that touch its kill volume (tag "Obstacle") die, which is the
// runner's business.
class Obstacle : public engine::Component {
public:
    // World units along the road that the piece occupies.
    float Width = 4.0f;
    // Seconds; the saw blades' durations are multiples of it (larger is slower).
    float Speed = 1.0f;

    void Start() override { ExecuteMovement(); }

    // The fields every kind shares, for each kind's Reflect.
    template <typename Kind>
    static void ReflectObstacle(engine::TypeBuilder<Kind>& type) {
        type.Field("Width", &Obstacle::Width).Field("Speed", &Obstacle::Speed);
    }

protected:
    virtual void ExecuteMovement() = 0;
};

}  // namespace game
