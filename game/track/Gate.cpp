/*
 * Turns two flags and one drawn number into a gate's label, look and effect on the crowd size. The
 * flags multiply and isOpposite must be set before InitialSetting, which chooses its range by
 * them. SetIcon comes after the draw, since it writes the same number again on an opponent's gate.
 * Apply changes nothing and works from the fields rather than the label.
 */
#include "game/track/Gate.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "game/progression/LifeGameDataManager.h"

namespace game {

void Gate::InitialSetting() {
    if (multiply) {
        // The upper bound is excluded. A dividing gate may draw 1 and leave the crowd as it is,
        // while a multiplying one starts at 2 and so makes any crowd larger.
        randomNumber = isOpposite ? engine::Random::Range(1, 5) : engine::Random::Range(2, 5);
    } else {
        randomNumber = engine::Random::Range(15, 60);
    }
    // An opponent's gate also reads "X" or "+" at this point; its own sign arrives with SetIcon.
    std::string label(multiply ? "X" : "+");
    label += std::to_string(randomNumber);
    if (engine::WorldText* text = gateText.Get()) text->text = label;
}

int Gate::Apply(int count) const {
    const int64_t c = count;
    const int64_t n = randomNumber;
    int64_t result;
    if (multiply && isOpposite) {
        // 0 is the field's initial value, which no draw in InitialSetting produces.
        if (n == 0) {
            engine::Log::Error("Gate {0} divides by 0; the crowd is left unchanged.", GetGameObject().GetName());
            return count;
        }
        // Integer division drops the remainder: 7 runners at a / 2 gate leave 3, and 1 runner at /
        // 4 leaves 0.
        result = c / n;
    } else if (multiply) {
        result = c * n;
    } else if (isOpposite) {
        // This can go below zero: 10 runners at a - 30 gate give -20, and the clamp lets that
        // through to the caller.
        result = c - n;
    } else {
        result = c + n;
    }
    return static_cast<int>(
        std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Gate::SetIcon() {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    engine::Sprite* icon = nullptr;
    if (lifeGame) icon = isOpposite ? lifeGame->GetOpponentIcon() : lifeGame->GetJobIcon();
    engine::Material* screen = isOpposite ? gate_screen_oppo.Get() : gate_screen.Get();
    // The gate's mesh: on the gate object itself, or its first one below it.
    if (auto* mesh = GetGameObject().GetComponentInChildren<engine::MeshRenderer>(true))
        mesh->SetSharedMaterial(screen);
    if (engine::SpriteRenderer* renderer = gateRenderer.Get()) renderer->material = screen;
    // The player's gates keep the label from InitialSetting, which already shows the right sign.
    if (isOpposite) {
        std::string label(multiply ? "/" : "-");
        label += std::to_string(randomNumber);
        if (engine::WorldText* text = gateText.Get()) text->text = label;
    }
    if (engine::SpriteRenderer* iconRenderer = gateIcon.Get()) {
        iconRenderer->sprite = icon;
        iconRenderer->GetGameObject().SetActive(true);
    }
}

void Gate::Reflect(engine::TypeBuilder<Gate>& type) {
    type.Field("gateText", &Gate::gateText)
        .Field("gateIcon", &Gate::gateIcon)
        .Field("gateRenderer", &Gate::gateRenderer)
        .Field("gate_screen", &Gate::gate_screen)
        .Field("gate_screen_oppo", &Gate::gate_screen_oppo)
        .RuntimeField("randomNumber", &Gate::randomNumber)
        .RuntimeField("multiply", &Gate::multiply)
        .RuntimeField("isOpposite", &Gate::isOpposite)
        .Operation("InitialSetting", &Gate::InitialSetting)
        .Operation("SetIcon", &Gate::SetIcon);
}

}  // namespace game
