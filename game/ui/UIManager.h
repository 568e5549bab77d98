#pragma once

#include <functional>
#include <span>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/progression/GameMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ChibiSelector;
class CountUpText;
struct ChibiData;

// The interface manager of the game scene: the main menu (coin counter, stage label, the
// pulsing start prompt, the team-size and income upgrade panels), notices, the died panel,
// the character selector and the illustration viewer, the bonus offer after a failed run,
// the stage completion panel with the unlock progress of the next character, the premium
// card offer and the life game's choice panel. It keeps no state of its own: every number
// it shows is read from GameManager, ChibiManager and LifeGameDataManager when the view is
// refreshed.
class UIManager : public Singleton<UIManager>, public GameMenu {
public:
    // --- main menu ---
    // Refreshes the coin counter and both upgrade panels (levels, prices, sliders, colours
    // and what the upgrade buttons do).
    void MainSceneUIUpdate() override;
    // Writes GameManager.Coin into the coin label.
    void CoinTextUpdate();
    // A notice that grows in 0.5 s, stays 1 s and shrinks in 0.5 s.
    void ShowNotifyMessage(const std::string& message) override;
    // Shows the died panel and adds GameManager.ReStart to the first button in it (each
    // call adds it again).
    void ActivateDiedPanel() override;
    // Opens the illustration viewer on `_sprite`, or on the selected character's
    // illustration when `_sprite` is null.
    void ShowIllustration(engine::Sprite* _sprite) override;
    // The bonus offer's picture.
    void SetBonusChibiImage(engine::Sprite* _sprite) override;
    // Makes `reward` the single pending reward action (replacing any earlier one) and shows a
    // rewarded ad: the reward runs once, a frame after the player watched to the end, and not
    // at all when the ad is closed early, not ready, or this scene is gone by then.
    void ShowRewardedAd(std::function<void()> reward) override;

    // --- stage completion ---
    // Opens the completion panel for the stage just played: a failed run (no card) saves
    // "isGameOver"; the card or the fallback picture is shown; the stage number goes up and
    // is saved; a won run records the life-game target 0.2 s later, or at once when the
    // panel restarts the game before that.
    void ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite) override;
    // Opens the premium offer of the stage card's Premium grade, with its celebration, its
    // picture and its two answers; both go on with the card animation.
    void ShowPremiumPanel() override;
    // Dresses every gate group of the scene for its side (GateManager::SetGateIcon), as a
    // run's start must before the crowd meets the first gates.
    void SetEveryGateIcon();

    // --- life game ---
    // The start control: continues the current target at once after a failed run, else
    // opens the choice panel with two tribe or two job offers.
    void SetFirstChoicePanel();
    // The player takes offer `idx` (0 or 1): the target is saved, enemies and gates are
    // dressed, a preview runner flies into the crowd in 0.5 s and the run starts.
    void ChoiceLifeTarget(int idx);
    // The reroll button: RerollLifeChoice once the player has watched a rewarded ad.
    void RequestRerollRewardAD();
    // Refills the choice panel with random offers and hides the reroll button.
    void RerollLifeChoice();
    // Starts a run towards the current target without the choice panel.
    void StartContinue();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<UIManager>& type);

    engine::Ref<engine::Text> tapToStartText;
    engine::Ref<engine::Text> stageText;
    engine::Ref<engine::Text> notifyMessage;
    engine::Ref<engine::GameObject> diedPanel;
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> particle;
    // "Coin"
    engine::Ref<engine::Text> coin;
    // "Illustration"
    engine::Ref<engine::GameObject> illustrationPanel;
    engine::Ref<engine::Image> illustration;
    engine::Ref<engine::Button> illustrationClose;
    // "ChibiSelector"
    engine::Ref<engine::GameObject> chibiSelectPanel;
    engine::Ref<engine::Button> ChibiSelectorButton;
    engine::Ref<engine::Button> ChibiSelectorClose;
    engine::Ref<engine::Button> MoreButton;
    engine::Ref<ChibiSelector> chibiSelector;
    // "CompletedPanel"
    engine::Ref<engine::GameObject> completedPanel;
    engine::Ref<engine::GameObject> completed_Chibi;
    engine::Ref<engine::GameObject> completed_Illustration;
    engine::Ref<engine::Text> LevelInfo;
    engine::Ref<engine::Text> UnLockedText;
    engine::Ref<engine::Text> getCoinAmount;
    engine::Ref<engine::Image> newChibiImage;
    engine::Ref<engine::Image> completedIllustation;
    engine::Ref<engine::Image> chibiSilhouette;
    engine::Ref<engine::Button> nextLevelButton_Chibi;
    engine::Ref<engine::Button> chibiClaimADButton;
    engine::Ref<engine::Button> chibiClaimNoThanksButton;
    engine::Ref<engine::Button> nextLevelButton_Illustration;
    // What the run earned, counted up on the card view as the panel opens, and the heading of
    // the unlock view: the character the bar fills towards, and a new one once it is full.
    engine::Ref<CountUpText> earnedCoins;
    engine::Ref<engine::Text> unlockHeading;
    // "TeamSizeUpgradePanel"
    engine::Ref<engine::Text> teamSizeLevelText;
    engine::Ref<engine::Text> teamSizeUpgradeCostText;
    engine::Ref<engine::Slider> teamSizeSlider;
    engine::Ref<engine::Button> teamSizeUpgradeButton;
    engine::Ref<engine::GameObject> TeamSizeADButton;
    // "IncomeUpgradePanel"
    engine::Ref<engine::Text> incomeLevelText;
    engine::Ref<engine::Text> incomeUpgradeCostText;
    engine::Ref<engine::Slider> incomeSlider;
    engine::Ref<engine::Button> incomeUpgradeButton;
    engine::Ref<engine::GameObject> IncomeADButton;
    // "BonusChibi"
    engine::Ref<engine::GameObject> bonusChibiPanel;
    engine::Ref<engine::Image> bonusChibiImage;
    engine::Ref<engine::Button> bonusChibiNoThanksButton;
    engine::Ref<engine::Button> bonusChibiADButton;
    // "PremiumPanel"
    engine::Ref<engine::GameObject> premiumPanel;
    engine::Ref<engine::Image> premiumImage;
    engine::Ref<engine::Button> premiumADButton;
    engine::Ref<engine::Button> premiumNoThanksButton;
    // "LifeGamePanel"
    engine::Ref<engine::GameObject> firstChoicePanel;
    engine::Ref<engine::Button> rerollButton;
    engine::Ref<engine::GameObject> choicedChibi;

private:
    // One upgrade panel's widgets and its two ways of upgrading.
    struct UpgradePanel {
        engine::Text* costText;
        engine::Slider* slider;
        engine::Button* button;
        engine::GameObject* adBadge;
    };
    UpgradePanel TeamSizePanel() const;
    UpgradePanel IncomePanel() const;
    // Shows the next price of a panel, or "MAX" once `step` is past the price table.
    static void ShowUpgradePrice(const UpgradePanel& panel, int step, const int* prices);
    // Affordable: white price, no ad badge, the button buys; otherwise red, badge, an ad.
    static void SetUpgradeWay(const UpgradePanel& panel, std::function<void()> buy, std::function<void()> viaAd);

    void teamSizeUpgradeOnClicked();
    void incomeUpgradeOnClicked();
    void teamSizeUpgradeADOnClicked();
    void incomeUpgradeADOnClicked();
    // Buys the upgrade step `step` at its price in `costs` with coins: nothing past the last
    // price (only the ad goes there), a notice when the coins fall short; otherwise runs
    // `upgrade`, takes and saves the coins and refreshes the menu.
    void BuyUpgrade(int step, std::span<const int> costs, const std::function<void()>& upgrade);
    void BonusChibiADButtonOnClicked();
    void SetTextColor();
    void ActivateChibiSelector();
    void InActivateChibiSelector();
    void ShowBonusPanel();
    // Shows `button`'s object once a 1.5 s scale tween of it to 1 has completed.
    static void ShowAfterDelay(engine::Button* button);
    // A copy of the celebration effect under `panel`.
    void Celebrate(engine::GameObject* panel) const;

    // Completion flow.
    engine::Routine SaveData();
    // Records the won run's life-game target if the 0.2 s wait has not done it yet.
    void FinishLifeGameSave();
    // Every restart from the completion panel: the record first, then GameManager.ReStart.
    void RestartAfterCompletion();
    // The roster entry of the character the stages unlock (the crowd keeps a copy).
    ChibiData* StageChibiEntry() const;
    void UpdateStageData_Life();
    void IllustrationNextButtonOnClicked();
    void UnlockCheck();
    void UpdateStageData(ChibiData& chibi);
    // Premium offer.
    void SetPremiumPanelImage();
    void PremiumADButtonOnClicked();

    // Life game.
    void FillChoicePanel();
    void DressEnemiesAndGates();

    // The unlock step's values for its later callbacks.
    float Fill = 0.0f;
    ChibiData* nextChibi = nullptr;
    // The won run's record is still to be saved (the 0.2 s wait after the panel opened).
    bool lifeGameSavePending_ = false;
};

}  // namespace game
