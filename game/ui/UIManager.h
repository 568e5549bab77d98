#pragma once

#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The interface manager of the game scene: holds the panels, labels and buttons of the
// interface and keeps them up to date. Every number it shows is read from the game state
// when the view is refreshed; it keeps no state of its own.
class UIManager : public Singleton<UIManager> {
public:
    // Writes GameManager.Coin into the coin label.
    void CoinTextUpdate();
    // Shows the died panel and adds GameManager.ReStart to the first button in it (each
    // call adds it again).
    void ActivateDiedPanel();
    // Opens the stage completion panel: a failed run saves "isGameOver" true; the stage
    // label shows the finished stage, the stage number goes up by one and is saved.
    void ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite);
    // Opens the premium card offer (its answers present the card afterwards).
    void ShowPremiumPanel();
    // Dresses every gate group of the scene for its side (GateManager::SetGateIcon), as a
    // run's start must before the crowd meets the first gates.
    void SetEveryGateIcon();

    static void Reflect(engine::TypeBuilder<UIManager>& type);

    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::GameObject> diedPanel;
    engine::Ref<engine::GameObject> mainMenu;
    // "Coin"
    engine::Ref<engine::Text> coin;
    // "CompletedPanel"
    engine::Ref<engine::GameObject> completedPanel;
    engine::Ref<engine::Text> LevelInfo;
    engine::Ref<engine::Button> nextLevelButton_Illustration;
    // "PremiumPanel"
    engine::Ref<engine::GameObject> premiumPanel;

private:
    // Click action of the completion panel's next button: progress bar back to 0, restart.
    void UpdateStageData_Life();
};

}  // namespace game
