#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

// The row of numbered rainbow walls behind the finish line. Its direct children are the
// walls (a mesh renderer, a number label below it, a box collider tagged "FinishWall");
// when created it spaces them 2.5 apart along the road from where they were authored,
// numbers them #20, #19, ... and colours them once around the hue wheel.
class FinishWallManager : public engine::Component {
public:
    void Awake() override;

    static void Reflect(engine::TypeBuilder<FinishWallManager>& type);

    std::vector<engine::Ref<engine::Transform>> walls;
    std::vector<engine::Ref<engine::Material>> materials;  // each wall's own instance
    std::vector<engine::Ref<engine::WorldText>> texts;

private:
    void SetWalls();
};

}  // namespace game
