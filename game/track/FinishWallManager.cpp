/*
 * Collects the child walls once and then lays them out by index. Awake fills three lists that
 * share that index, and a wall without a mesh renderer or label still gets an empty entry, so the
 * lists stay aligned. SetWalls runs after all three are filled and should run once only, because
 * it adds its offset to each wall's current position.
 */
#include "game/track/FinishWallManager.h"

#include <string>

#include "engine/assets/Material.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {
constexpr float kWallSpacing = 2.5f;
constexpr int kFirstNumber = 20;
}  // namespace

void FinishWallManager::Awake() {
    engine::Transform& group = GetTransform();
    for (int i = 0; i < group.GetChildCount(); ++i) {
        engine::Transform& wall = group.GetChild(i);
        walls.emplace_back(&wall);
        auto* mesh = wall.GetGameObject().GetComponent<engine::MeshRenderer>();
        materials.emplace_back(mesh ? &mesh->GetMaterial() : nullptr);
        texts.emplace_back(wall.GetGameObject().GetComponentInChildren<engine::WorldText>(true));
    }
    SetWalls();
}

void FinishWallManager::SetWalls() {
    const size_t count = walls.size();
    for (size_t i = 0; i < count; ++i) {
        if (engine::Transform* wall = walls[i].Get()) {
            // Added to the authored position: wall 0 stays where it is and wall 3 moves 7.5 along
            // z.
            wall->SetPosition(wall->GetPosition() + engine::Vector3{0, 0, kWallSpacing * static_cast<float>(i)});
        }
        if (engine::WorldText* label = texts[i].Get()) {
            label->text = "#" + std::to_string(kFirstNumber - static_cast<int>(i));
        }
        if (engine::Material* material = materials[i].Get()) {
            // Dividing by the count keeps the last hue below 1, which would be the first wall's
            // red again: 20 walls end at 0.95.
            const float hue = static_cast<float>(i) / static_cast<float>(count);
            // Opaque: a wall only turns see-through as it breaks and fades.
            material->color = engine::HsvToRgb(hue, 1.0f, 1.0f);
        }
    }
}

void FinishWallManager::Reflect(engine::TypeBuilder<FinishWallManager>& type) {
    type.RuntimeField("walls", &FinishWallManager::walls);
}

}  // namespace game
