#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
template <typename T>
class TypeBuilder;
}

namespace app {

// Gives the MeshRenderer on its object its own material of `color` when the object is
// created, so the demo scene can colour its boxes in the scene file itself. Without a
// MeshRenderer on the object it does nothing.
class DemoPaint final : public engine::Component {
public:
    engine::Color color = engine::Color::White();

    static void Reflect(engine::TypeBuilder<DemoPaint>& type);
    void Awake() override;
};

}  // namespace app
