#pragma once

#include <functional>
#include <string>

#include "game/core/FindInScene.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

// What the crowd and the pickers ask of the game's menu: its panels, notices and rewarded
// ads. The menu module implements it; the modules below it reach the scene's menu through
// Find() and never include the menu itself.
class GameMenu {
public:
    virtual ~GameMenu() = default;

    // The first menu among the active objects of the loaded scenes; nullptr when there is
    // none, and then nothing is shown.
    static GameMenu* Find() { return FindInScene<GameMenu>(); }

    // Refreshes the coin counter and the upgrade panels.
    virtual void MainSceneUIUpdate() = 0;
    virtual void ShowNotifyMessage(const std::string& message) = 0;
    // The player's crowd is wiped out: the died panel with its restart.
    virtual void ActivateDiedPanel() = 0;
    // The illustration viewer on `_sprite` (the selected character's when null).
    virtual void ShowIllustration(engine::Sprite* _sprite) = 0;
    virtual void SetBonusChibiImage(engine::Sprite* _sprite) = 0;
    // Shows a rewarded ad; `reward` runs once the player watched it to the end.
    virtual void ShowRewardedAd(std::function<void()> reward) = 0;
    // The stage is over: the completion panel, with the card won or without one.
    virtual void ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite) = 0;
    virtual void ShowPremiumPanel() = 0;
};

}  // namespace game
