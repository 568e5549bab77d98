#include "game/ui/UIManager.h"

#include <cstdio>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/math/MathUtil.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/crowd/ChibiManager.h"
#include "game/track/GateManager.h"

namespace game {
namespace {

std::string TwoDigits(int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return buffer;
}

}  // namespace

void UIManager::CoinTextUpdate() {
    if (engine::Text* label = coin.Get()) label->text = std::to_string(GameManager::Instance().Coin);
}

void UIManager::ActivateDiedPanel() {
    engine::GameObject* panel = diedPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* button = panel->GetComponentInChildren<engine::Button>()) {
        button->AddListener([] { GameManager::Instance().ReStart(); });
    }
}

void UIManager::ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite) {
    (void)cardSprite;  // shown on the completion illustration once the life game's art arrives
    if (!isCompletelyFinish) {
        ChibiManager::Instance().isGameOver = true;
        engine::SaveStore::SaveBool("isGameOver", true);
    }
    GameManager& game = GameManager::Instance();
    if (engine::Text* info = LevelInfo.Get()) info->text = "STAGE : " + TwoDigits(game.Stage);
    game.Stage = engine::SaturatingAdd(game.Stage, 1);
    engine::SaveStore::SaveInt(KeyStore::StageKey, game.Stage);
    if (engine::Button* next = nextLevelButton_Illustration.Get()) {
        next->RemoveAllListeners();
        next->AddListener([this] { UpdateStageData_Life(); });
    }
    if (engine::GameObject* panel = completedPanel.Get()) panel->SetActive(true);
}

void UIManager::ShowPremiumPanel() {
    if (engine::GameObject* panel = premiumPanel.Get()) panel->SetActive(true);
}

void UIManager::SetEveryGateIcon() {
    for (GateManager* group : engine::SceneManager::FindObjectsOfType<GateManager>()) group->SetGateIcon();
}

void UIManager::UpdateStageData_Life() {
    engine::SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
    GameManager::Instance().ReStart();
}

void UIManager::Reflect(engine::TypeBuilder<UIManager>& type) {
    type.Field("stageText", &UIManager::stageText)
        .Field("diedPanel", &UIManager::diedPanel)
        .Field("mainMenu", &UIManager::mainMenu)
        .Group("Coin")
        .Field("coin", &UIManager::coin)
        .Group("CompletedPanel")
        .Field("completedPanel", &UIManager::completedPanel)
        .Field("LevelInfo", &UIManager::LevelInfo)
        .Field("nextLevelButton_Illustration", &UIManager::nextLevelButton_Illustration)
        .Group("PremiumPanel")
        .Field("premiumPanel", &UIManager::premiumPanel)
        .Group("")
        .Operation("CoinTextUpdate", &UIManager::CoinTextUpdate)
        .Operation("ActivateDiedPanel", &UIManager::ActivateDiedPanel)
        .Operation("SetEveryGateIcon", &UIManager::SetEveryGateIcon)
        .Operation("ShowPremiumPanel", &UIManager::ShowPremiumPanel);
}

}  // namespace game
