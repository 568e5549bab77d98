#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RenderContext;

// Base of the components that draw into the 3D picture (sprites, meshes, particles, world
// text). The renderer calls Collect once a frame on every one that is enabled and on an
// active object.
class WorldDrawable : public Component {
public:
    // Adds this frame's shapes to `context`.
    virtual void Collect(RenderContext& context) const = 0;

protected:
    WorldDrawable() = default;
};

}  // namespace engine
