#pragma once

#include "engine/scene/Component.h"

namespace game {

// The road's mesh builder; so far it carries only the road's half-width (the road itself
// is authored in the scene). The half-width is a class-wide constant: the road surface
// extends roadWidth world units to each side of its centre line. Crowd steering and
// layout and the obstacle movements read it; nothing changes it at run time.
class RoadMeshCreator : public engine::Component {
public:
    static constexpr float roadWidth = 4.0f;
};

}  // namespace game
