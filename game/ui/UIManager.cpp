/*
 * Binds the game scene's buttons, fills the main menu and handles its upgrades, notices, bonus
 * offer and rewarded ads. Awake attaches the fixed handlers; Start then draws the menu, rolls for
 * the bonus offer after a failed run and puts the team in place. MainSceneUIUpdate writes prices
 * and coins into the two upgrade sliders, then picks each button's action by reading those sliders
 * back, so the two steps must keep that order. A tap on an upgrade goes through BuyUpgrade or
 * ShowRewardedAd, and a completed upgrade by either way calls MainSceneUIUpdate again, which
 * rebinds the buttons for the new balance.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/audio/GameVibration.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/ChibiSelector.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/services/ADMob.h"
#include "game/ui/CountUpText.h"
#include "game/ui/TapGuard.h"
#include "game/ui/UiWidgets.h"

// The interface manager's creation, first frame, main menu, notices, selector, viewer,
// bonus offer and rewarded-ad requests. The completion flow and the premium offer are in
// UIManagerCompletion.cpp, the life game's choice panel in UIManagerLifeGame.cpp.

namespace game {
namespace {

using detail::OnClick;
using detail::SetShown;
using detail::SetText;
using engine::SaveStore;

// Used for the growth and again for the shrinking, so with the hold a notice takes 0.5 + 1 + 0.5 =
// 2 seconds.
constexpr float kNoticeSeconds = 0.5f;
constexpr float kNoticeHoldSeconds = 1.0f;
// Shared by the decline buttons of the bonus, unlock and premium offers through ShowAfterDelay.
constexpr float kDeclineDelaySeconds = 1.5f;
constexpr int kBonusDrawRange = 5000;
// Added to the crowd's count at the moment the reward runs, not at the moment of the tap.
constexpr int kBonusRunners = 50;

// A price as a float's default text: whole numbers without a decimal point.
std::string PriceText(float price) {
    // %g drops trailing zeros and keeps six significant digits: 1500 gives "1500" and 12.5 gives
    // "12.5", while 1000000 and above switch to exponent form.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(price));
    return buffer;
}

}  // namespace

// ---------------------------------------------------------------- creation and first frame

void UIManager::Awake() {
    OnClick(ChibiSelectorButton.Get(), [this] { ActivateChibiSelector(); });
    OnClick(ChibiSelectorClose.Get(), [this] { InActivateChibiSelector(); });
    OnClick(MoreButton.Get(), [this] { ShowIllustration(nullptr); });
    // Goes through RestartAfterCompletion rather than straight to ReStart, so that a won run's
    // pending record is saved before the scene reloads.
    OnClick(nextLevelButton_Chibi.Get(), [this] { RestartAfterCompletion(); });
    // This plain restart lasts only until ShowCompletedPanel, which clears the button's listeners
    // and puts UpdateStageData_Life there.
    OnClick(nextLevelButton_Illustration.Get(), [] { GameManager::Instance().ReStart(); });
    OnClick(illustrationClose.Get(), [this] { SetShown(illustrationPanel, false); });
    // The two upgrade handlers are provisional: the first MainSceneUIUpdate, called from Start,
    // removes them and attaches the purchase or the ad according to the balance.
    OnClick(teamSizeUpgradeButton.Get(), [this] { teamSizeUpgradeOnClicked(); });
    OnClick(incomeUpgradeButton.Get(), [this] { incomeUpgradeOnClicked(); });
    OnClick(bonusChibiADButton.Get(), [this] { BonusChibiADButtonOnClicked(); });
    OnClick(bonusChibiNoThanksButton.Get(), [this] { SetShown(bonusChibiPanel, false); });
}

// The crowd's isGameOver flag decides two things here: whether the bonus offer is rolled at all,
// and whether a chosen target brings extra runners. After a run that did not fail, only the menu
// and the bought team are set up.
void UIManager::Start() {
    MainSceneUIUpdate();
    SetText(stageText, "Stage : " + detail::TwoDigits(GameManager::Instance().Stage));
    if (engine::Text* prompt = tapToStartText.Get()) {
        engine::Ref<engine::Transform> label = &prompt->GetTransform();
        // The punch loops without end (-1), so a kill can catch the label at any size; the kill
        // handler puts the scale back to 1. It goes through a Ref because the label may be
        // destroyed before the tween is killed.
        engine::Tweens::PunchScale(prompt->GetTransform(), engine::Vector3(0.2f, 0.2f, 0.2f), 0.5f, 5, 1.0f)
            .SetLoops(-1, engine::LoopType::Restart)
            .OnKill([label] {
                if (engine::Transform* t = label.Get()) t->SetLocalScale(engine::Vector3(1, 1, 1));
            });
    }
    ChibiManager& crowd = ChibiManager::Instance();
    if (crowd.isGameOver) ShowBonusPanel();
    // A retry towards the same target: one runner in the target's look per chosen index,
    // and StartContinue adds one more, all on top of the bought team, which is in place first.
    crowd.StartWithTeamSize();
    // An index of -1 means that nothing is chosen. After a failed run, a tribe index of 2 with a
    // job index of -1 adds one runner here, and both indices set add two.
    if (const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance()) {
        if (lifeGame->choicedTribe != -1 && crowd.isGameOver) crowd.InitChibi(lifeGame->GetJobIcon());
        if (lifeGame->choicedJob != -1 && crowd.isGameOver) crowd.InitChibi(lifeGame->GetJobIcon());
    }
}

// ---------------------------------------------------------------- main menu

void UIManager::CoinTextUpdate() { SetText(coin, std::to_string(GameManager::Instance().Coin)); }

void UIManager::MainSceneUIUpdate() {
    GameManager& game = GameManager::Instance();
    const ChibiManager& crowd = ChibiManager::Instance();
    CoinTextUpdate();
    SetText(teamSizeLevelText, "LEVEL : " + std::to_string(crowd.TeamSize));
    SetText(incomeLevelText, "LEVEL : " + std::to_string(game.IncomeUpgradeCount + 1));
    // The two counters have different bases. TeamSize is itself the level, so TeamSize 3 shows
    // "LEVEL : 3" and reads price index 2; IncomeUpgradeCount is one below the level, so a count
    // of 2 also shows "LEVEL : 3" and reads index 2.
    ShowUpgradePrice(TeamSizePanel(), crowd.TeamSize - 1, game.TeamSizeUpgradeCost.data());
    ShowUpgradePrice(IncomePanel(), game.IncomeUpgradeCount, game.incomeUpgradeCost.data());
    SetTextColor();
}

// Resolves the references afresh on each call, so the raw pointers are meant for immediate use and
// not for keeping. A widget that is not assigned comes out null, which is why the text, slider and
// button are tested before use.
UIManager::UpgradePanel UIManager::TeamSizePanel() const {
    return {teamSizeUpgradeCostText.Get(), teamSizeSlider.Get(), teamSizeUpgradeButton.Get(), TeamSizeADButton.Get()};
}

UIManager::UpgradePanel UIManager::IncomePanel() const {
    return {incomeUpgradeCostText.Get(), incomeSlider.Get(), incomeUpgradeButton.Get(), IncomeADButton.Get()};
}

// The slider carries the decision for the next step: its maximum is the price and its value the
// coins. With 150 coins and a price of 200 it stands at 150 of 200, which SetUpgradeWay reads as
// not affordable.
void UIManager::ShowUpgradePrice(const UpgradePanel& panel, int step, const int* prices) {
    const int coins = GameManager::Instance().Coin;
    if (step >= 0 && step < GameManager::kPriceSteps) {
        if (panel.slider) {
            panel.slider->SetMaxValue(static_cast<float>(prices[step]));
            panel.slider->SetValue(static_cast<float>(coins));
        }
        if (panel.costText) panel.costText->text = PriceText(static_cast<float>(prices[step]));
        return;
    }
    // A step outside the price table, on either side, ends here.
    if (panel.costText) panel.costText->text = "MAX";
    if (panel.button) panel.button->interactable = false;
    // A full slider makes SetUpgradeWay count this panel as affordable, so "MAX" stays white and
    // the ad badge stays hidden. Leaving the old value could turn the text red and bring the badge
    // back.
    if (panel.slider) panel.slider->SetValue(panel.slider->GetMaxValue());
    SetShown(panel.adBadge, false);
}

// Hands each panel both of its possible click actions; SetUpgradeWay keeps the one that fits the
// balance and drops the other.
void UIManager::SetTextColor() {
    SetUpgradeWay(
        TeamSizePanel(), [this] { teamSizeUpgradeOnClicked(); }, [this] { teamSizeUpgradeADOnClicked(); });
    SetUpgradeWay(
        IncomePanel(), [this] { incomeUpgradeOnClicked(); }, [this] { incomeUpgradeADOnClicked(); });
}

void UIManager::SetUpgradeWay(const UpgradePanel& panel, std::function<void()> buy, std::function<void()> viaAd) {
    // Equality counts, so 200 coins buy at a price of 200, and a panel without a slider takes the
    // ad route. The slider compares floats; BuyUpgrade checks the integer balance again before it
    // takes coins.
    const bool affordable = panel.slider && panel.slider->GetValue() >= panel.slider->GetMaxValue();
    if (panel.costText) panel.costText->color = affordable ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    SetShown(panel.adBadge, !affordable);
    if (!panel.button) return;
    // This runs on every menu refresh, so without the removal handlers would pile up and one tap
    // could run several upgrades, or a purchase and an ad together.
    panel.button->RemoveAllListeners();
    panel.button->AddListener(affordable ? std::move(buy) : std::move(viaAd));
}

void UIManager::teamSizeUpgradeOnClicked() {
    ChibiManager& crowd = ChibiManager::Instance();
    BuyUpgrade(crowd.TeamSize - 1, GameManager::Instance().TeamSizeUpgradeCost,
               [&crowd] { crowd.UpgradeChibiTeamSize(); });
}

void UIManager::incomeUpgradeOnClicked() {
    GameManager& game = GameManager::Instance();
    BuyUpgrade(game.IncomeUpgradeCount, game.incomeUpgradeCost, [&game] { game.UpgradeIncome(); });
}

void UIManager::BuyUpgrade(int step, std::span<const int> costs, const std::function<void()>& upgrade) {
    // The last price is shown but only the ad route goes past it.
    if (step >= GameManager::kPriceSteps - 1) return;
    GameManager& game = GameManager::Instance();
    // A negative step is lifted to 0, so a TeamSize of 0, which gives step -1, is charged the
    // first price. The price is copied before the upgrade runs, so a counter that the upgrade
    // moves cannot change what is charged. `costs` must hold at least kPriceSteps - 1 entries.
    const int price = costs[static_cast<size_t>(std::max(step, 0))];
    if (game.Coin < price) {
        ShowNotifyMessage("Not enough coin");
        return;
    }
    // The coins are taken and saved before the refresh, because the refresh reads the new balance.
    // With 250 coins and a price of 200, 50 remain; if the next price is 300, the same button now
    // leads to an ad.
    upgrade();
    game.Coin -= price;
    SaveStore::SaveInt(KeyStore::CoinKey, game.Coin);
    MainSceneUIUpdate();
}

// Takes no coins and checks no price step, which is how the team can grow beyond the last price.
// The reward uses `this` directly and relies on ShowRewardedAd to run it only while this manager
// still exists.
void UIManager::teamSizeUpgradeADOnClicked() {
    ShowRewardedAd([this] {
        ChibiManager::Instance().UpgradeChibiTeamSize();
        MainSceneUIUpdate();
    });
}

void UIManager::incomeUpgradeADOnClicked() {
    ShowRewardedAd([this] {
        GameManager::Instance().UpgradeIncome();
        MainSceneUIUpdate();
    });
}

// The panel is hidden by the reward, not by the tap, so an ad closed early leaves the offer open.
// CreateChibi receives the current count plus 50: with 12 runners it is called with 62.
void UIManager::BonusChibiADButtonOnClicked() {
    if (TapGuard::IgnoresTapsOn(bonusChibiPanel.Get())) return;
    ShowRewardedAd([this] {
        SetShown(bonusChibiPanel, false);
        ChibiManager& crowd = ChibiManager::Instance();
        crowd.CreateChibi(crowd.ChibiCount.Value() + kBonusRunners);
    });
}

void UIManager::ShowRewardedAd(std::function<void()> reward) {
    // The reward arrives a frame after the ad; a scene reloaded meanwhile has nothing to pay.
    engine::Ref<UIManager> self = this;
    // The action is registered before the ad is requested, so it is in place however soon the ad
    // completes. `reward` must not be empty, because it is called without a test.
    ADMob::AddMethodOnRewardAdComplete([self, reward = std::move(reward)] {
        if (self) reward();
    });
    if (ADMob* ads = ADMob::Instance()) ads->ShowRewardedAd();
}

// Two chained tweens: the growth starts the shrinking when it completes, and the hold is the delay
// of the second. Growth starts from the label's current scale, so the label should rest at 0,
// where the shrinking leaves it for the next notice.
void UIManager::ShowNotifyMessage(const std::string& message) {
    engine::Text* label = notifyMessage.Get();
    if (!label) return;
    label->text = message;
    engine::Ref<engine::Transform> target = &label->GetTransform();
    engine::Tweens::Scale(label->GetTransform(), 1.0f, kNoticeSeconds).OnComplete([target] {
        if (engine::Transform* t = target.Get())
            engine::Tweens::Scale(*t, 0.0f, kNoticeSeconds).SetDelay(kNoticeHoldSeconds);
    });
}

void UIManager::ActivateDiedPanel() {
    engine::GameObject* panel = diedPanel.Get();
    // Tested before the sound and the vibration, so a scene without this panel gets neither.
    if (!panel) return;
    PlaySound(GameSound::Lose);
    Vibrate(GameVibration::CrowdDied);
    panel->SetActive(true);
    OnClick(panel->GetComponentInChildren<engine::Button>(), [] { GameManager::Instance().ReStart(); });
}

// The menu disappears at once, but the selector is left to the callback given to ZoomIn. The
// callback holds a Ref to the panel and not the manager, so it does not depend on the manager
// still existing.
void UIManager::ActivateChibiSelector() {
    SetShown(mainMenu, false);
    engine::Ref<engine::GameObject> panel = chibiSelectPanel;
    CameraController::Instance().ZoomIn([panel] { SetShown(panel, true); });
}

// Closing waits for nothing: the null callback lets the camera zoom out while the menu is already
// back.
void UIManager::InActivateChibiSelector() {
    CameraController::Instance().ZoomOut(nullptr);
    SetShown(mainMenu, true);
    SetShown(chibiSelectPanel, false);
}

void UIManager::ShowIllustration(engine::Sprite* _sprite) {
    if (engine::Image* image = illustration.Get()) {
        const ChibiSelector* selector = chibiSelector.Get();
        // Without an argument and without a selector the picture is cleared to null, so the viewer
        // does not keep the previous one. The panel opens in each case, even when there is no
        // image widget.
        image->sprite = _sprite ? _sprite : (selector ? selector->GetIllustration() : nullptr);
    }
    SetShown(illustrationPanel, true);
}

void UIManager::SetBonusChibiImage(engine::Sprite* _sprite) {
    if (engine::Image* image = bonusChibiImage.Get()) image->sprite = _sprite;
}

void UIManager::ShowBonusPanel() {
    // About one start in three: 1667 of the 5000 draws are multiples of 3.
    if (engine::Random::Range(0, kBonusDrawRange) % 3 != 0) return;
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    // The offer shows the current life-game job icon, or no picture when there is no life-game
    // manager.
    SetBonusChibiImage(lifeGame ? lifeGame->GetJobIcon() : nullptr);
    SetShown(bonusChibiPanel, true);
    ShowAfterDelay(bonusChibiNoThanksButton.Get());
}

// The tween mainly serves as a timer: its completion activates the object. The button is not
// hidden here first, so it has to start out inactive for the delay to be noticed. A null button is
// ignored.
void UIManager::ShowAfterDelay(engine::Button* button) {
    if (!button) return;
    engine::Ref<engine::GameObject> object = &button->GetGameObject();
    engine::Tweens::Scale(button->GetTransform(), 1.0f, kDeclineDelaySeconds).OnComplete([object] {
        SetShown(object, true);
    });
}

// Each call adds another copy and keeps no handle to it; being a child of the panel, the copy goes
// with it. Nothing happens when either the effect or the panel is missing.
void UIManager::Celebrate(engine::GameObject* panel) const {
    if (const engine::GameObject* effect = particle.Get(); effect && panel)
        engine::Instantiate(*effect, &panel->GetTransform());
}

// ---------------------------------------------------------------- reflection

void UIManager::Reflect(engine::TypeBuilder<UIManager>& type) {
    // Each string is the name a member is registered under, so renaming the member alone leaves
    // the registered name as it was. Odd spellings such as "completedIllustation" match their
    // members and should change only together with whatever looks them up. A Group call precedes
    // the fields that belong to it, and the empty one closes the last group before the operations.
    type.Field("tapToStartText", &UIManager::tapToStartText)
        .Field("stageText", &UIManager::stageText)
        .Field("notifyMessage", &UIManager::notifyMessage)
        .Field("diedPanel", &UIManager::diedPanel)
        .Field("mainMenu", &UIManager::mainMenu)
        .Field("particle", &UIManager::particle)
        .Group("Coin")
        .Field("coin", &UIManager::coin)
        .Group("Illustration")
        .Field("illustrationPanel", &UIManager::illustrationPanel)
        .Field("illustration", &UIManager::illustration)
        .Field("illustrationClose", &UIManager::illustrationClose)
        .Group("ChibiSelector")
        .Field("chibiSelectPanel", &UIManager::chibiSelectPanel)
        .Field("ChibiSelectorButton", &UIManager::ChibiSelectorButton)
        .Field("ChibiSelectorClose", &UIManager::ChibiSelectorClose)
        .Field("MoreButton", &UIManager::MoreButton)
        .Field("chibiSelector", &UIManager::chibiSelector)
        .Group("CompletedPanel")
        .Field("completedPanel", &UIManager::completedPanel)
        .Field("completed_Chibi", &UIManager::completed_Chibi)
        .Field("completed_Illustration", &UIManager::completed_Illustration)
        .Field("LevelInfo", &UIManager::LevelInfo)
        .Field("UnLockedText", &UIManager::UnLockedText)
        .Field("getCoinAmount", &UIManager::getCoinAmount)
        .Field("earnedCoins", &UIManager::earnedCoins)
        .Field("unlockHeading", &UIManager::unlockHeading)
        .Field("newChibiImage", &UIManager::newChibiImage)
        .Field("completedIllustation", &UIManager::completedIllustation)
        .Field("chibiSilhouette", &UIManager::chibiSilhouette)
        .Field("nextLevelButton_Chibi", &UIManager::nextLevelButton_Chibi)
        .Field("chibiClaimADButton", &UIManager::chibiClaimADButton)
        .Field("chibiClaimNoThanksButton", &UIManager::chibiClaimNoThanksButton)
        .Field("nextLevelButton_Illustration", &UIManager::nextLevelButton_Illustration)
        .Group("TeamSizeUpgradePanel")
        .Field("teamSizeLevelText", &UIManager::teamSizeLevelText)
        .Field("teamSizeUpgradeCostText", &UIManager::teamSizeUpgradeCostText)
        .Field("teamSizeSlider", &UIManager::teamSizeSlider)
        .Field("teamSizeUpgradeButton", &UIManager::teamSizeUpgradeButton)
        .Field("TeamSizeADButton", &UIManager::TeamSizeADButton)
        .Group("IncomeUpgradePanel")
        .Field("incomeLevelText", &UIManager::incomeLevelText)
        .Field("incomeUpgradeCostText", &UIManager::incomeUpgradeCostText)
        .Field("incomeSlider", &UIManager::incomeSlider)
        .Field("incomeUpgradeButton", &UIManager::incomeUpgradeButton)
        .Field("IncomeADButton", &UIManager::IncomeADButton)
        .Group("BonusChibi")
        .Field("bonusChibiPanel", &UIManager::bonusChibiPanel)
        .Field("bonusChibiImage", &UIManager::bonusChibiImage)
        .Field("bonusChibiNoThanksButton", &UIManager::bonusChibiNoThanksButton)
        .Field("bonusChibiADButton", &UIManager::bonusChibiADButton)
        .Group("PremiumPanel")
        .Field("premiumPanel", &UIManager::premiumPanel)
        .Field("premiumImage", &UIManager::premiumImage)
        .Field("premiumADButton", &UIManager::premiumADButton)
        .Field("premiumNoThanksButton", &UIManager::premiumNoThanksButton)
        .Group("LifeGamePanel")
        .Field("firstChoicePanel", &UIManager::firstChoicePanel)
        .Field("rerollButton", &UIManager::rerollButton)
        .Field("choicedChibi", &UIManager::choicedChibi)
        .Group("")
        .Operation("MainSceneUIUpdate", &UIManager::MainSceneUIUpdate)
        .Operation("CoinTextUpdate", &UIManager::CoinTextUpdate)
        .Operation("ShowNotifyMessage", &UIManager::ShowNotifyMessage)
        .Operation("ActivateDiedPanel", &UIManager::ActivateDiedPanel)
        .Operation("ShowIllustration", &UIManager::ShowIllustration)
        .Operation("SetFirstChoicePanel", &UIManager::SetFirstChoicePanel)
        .Operation("ChoiceLifeTarget", &UIManager::ChoiceLifeTarget)
        .Operation("RequestRerollRewardAD", &UIManager::RequestRerollRewardAD)
        .Operation("RerollLifeChoice", &UIManager::RerollLifeChoice)
        .Operation("StartContinue", &UIManager::StartContinue)
        .Operation("SetEveryGateIcon", &UIManager::SetEveryGateIcon)
        .Operation("ShowPremiumPanel", &UIManager::ShowPremiumPanel)
        .Operation("IllustrationNextButtonOnClicked", &UIManager::IllustrationNextButtonOnClicked);
}

}  // namespace game
