#include "game/ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/GameSound.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/core/YieldInstructionCache.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/progression/ChibiSelector.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "game/services/ADMob.h"
#include "game/track/GateManager.h"

namespace game {
namespace {

using engine::SaveStore;

constexpr float kNoticeSeconds = 0.5f;
constexpr float kNoticeHoldSeconds = 1.0f;
constexpr float kDeclineDelaySeconds = 1.5f;
constexpr int kBonusDrawRange = 5000;
constexpr int kBonusRunners = 50;
constexpr float kFillPerWall = 0.015f;
constexpr float kFillSeconds = 0.7f;
constexpr float kLifeGameSaveDelay = 0.2f;
constexpr float kPreviewFlightSeconds = 0.5f;
const engine::Vector3 kPreviewRunnerScale(0.14f, 0.13266692f, 0.14f);

std::string TwoDigits(int number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return buffer;
}

// A price as a float's default text: whole numbers without a decimal point.
std::string PriceText(float price) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(price));
    return buffer;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

void SetShown(engine::Button* button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

void OnClick(engine::Button* button, std::function<void()> action) {
    if (button) button->AddListener(std::move(action));
}

}  // namespace

// ---------------------------------------------------------------- creation and first frame

void UIManager::Awake() {
    OnClick(ChibiSelectorButton.Get(), [this] { ActivateChibiSelector(); });
    OnClick(ChibiSelectorClose.Get(), [this] { InActivateChibiSelector(); });
    OnClick(MoreButton.Get(), [this] { ShowIllustration(nullptr); });
    OnClick(nextLevelButton_Chibi.Get(), [this] { RestartAfterCompletion(); });
    OnClick(nextLevelButton_Illustration.Get(), [] { GameManager::Instance().ReStart(); });
    OnClick(illustrationClose.Get(), [this] { SetShown(illustrationPanel, false); });
    OnClick(teamSizeUpgradeButton.Get(), [this] { teamSizeUpgradeOnClicked(); });
    OnClick(incomeUpgradeButton.Get(), [this] { incomeUpgradeOnClicked(); });
    OnClick(bonusChibiADButton.Get(), [this] { BonusChibiADButtonOnClicked(); });
    OnClick(bonusChibiNoThanksButton.Get(), [this] { SetShown(bonusChibiPanel, false); });
}

void UIManager::Start() {
    MainSceneUIUpdate();
    SetText(stageText, "Stage : " + TwoDigits(GameManager::Instance().Stage));
    if (engine::Text* prompt = tapToStartText.Get()) {
        engine::Ref<engine::Transform> label = &prompt->GetTransform();
        engine::Tweens::PunchScale(prompt->GetTransform(), engine::Vector3(0.2f, 0.2f, 0.2f), 0.5f, 5, 1.0f)
            .SetLoops(-1, engine::LoopType::Restart)
            .OnKill([label] {
                if (engine::Transform* t = label.Get()) t->SetLocalScale(engine::Vector3(1, 1, 1));
            });
    }
    ChibiManager& crowd = ChibiManager::Instance();
    if (crowd.isGameOver) ShowBonusPanel();
    // A retry towards the same target: one runner in the target's look per chosen index,
    // and StartContinue adds one more.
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
    ShowUpgradePrice(TeamSizePanel(), crowd.TeamSize - 1, game.TeamSizeUpgradeCost.data());
    ShowUpgradePrice(IncomePanel(), game.IncomeUpgradeCount, game.incomeUpgradeCost.data());
    SetTextColor();
}

UIManager::UpgradePanel UIManager::TeamSizePanel() const {
    return {teamSizeUpgradeCostText.Get(), teamSizeSlider.Get(), teamSizeUpgradeButton.Get(), TeamSizeADButton.Get()};
}

UIManager::UpgradePanel UIManager::IncomePanel() const {
    return {incomeUpgradeCostText.Get(), incomeSlider.Get(), incomeUpgradeButton.Get(), IncomeADButton.Get()};
}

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
    if (panel.costText) panel.costText->text = "MAX";
    if (panel.button) panel.button->interactable = false;
    if (panel.slider) panel.slider->SetValue(panel.slider->GetMaxValue());
    SetShown(panel.adBadge, false);
}

void UIManager::SetTextColor() {
    SetUpgradeWay(TeamSizePanel(), [this] { teamSizeUpgradeOnClicked(); }, [this] { teamSizeUpgradeADOnClicked(); });
    SetUpgradeWay(IncomePanel(), [this] { incomeUpgradeOnClicked(); }, [this] { incomeUpgradeADOnClicked(); });
}

void UIManager::SetUpgradeWay(const UpgradePanel& panel, std::function<void()> buy, std::function<void()> viaAd) {
    const bool affordable = panel.slider && panel.slider->GetValue() >= panel.slider->GetMaxValue();
    if (panel.costText) panel.costText->color = affordable ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1);
    SetShown(panel.adBadge, !affordable);
    if (!panel.button) return;
    panel.button->RemoveAllListeners();
    panel.button->AddListener(affordable ? std::move(buy) : std::move(viaAd));
}

void UIManager::teamSizeUpgradeOnClicked() {
    GameManager& game = GameManager::Instance();
    ChibiManager& crowd = ChibiManager::Instance();
    const int step = crowd.TeamSize - 1;
    // The last price is shown but only the ad route goes past it.
    if (step >= GameManager::kPriceSteps - 1) return;
    const int price = game.TeamSizeUpgradeCost[static_cast<size_t>(std::max(step, 0))];
    if (game.Coin < price) {
        ShowNotifyMessage("Not enough coin");
        return;
    }
    crowd.UpgradeChibiTeamSize();
    game.Coin -= price;
    SaveStore::SaveInt(KeyStore::CoinKey, game.Coin);
    MainSceneUIUpdate();
}

void UIManager::incomeUpgradeOnClicked() {
    GameManager& game = GameManager::Instance();
    const int step = game.IncomeUpgradeCount;
    if (step >= GameManager::kPriceSteps - 1) return;
    const int price = game.incomeUpgradeCost[static_cast<size_t>(std::max(step, 0))];
    if (game.Coin < price) {
        ShowNotifyMessage("Not enough coin");
        return;
    }
    game.UpgradeIncome();
    game.Coin -= price;
    SaveStore::SaveInt(KeyStore::CoinKey, game.Coin);
    MainSceneUIUpdate();
}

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

void UIManager::BonusChibiADButtonOnClicked() {
    ShowRewardedAd([this] {
        SetShown(bonusChibiPanel, false);
        ChibiManager& crowd = ChibiManager::Instance();
        crowd.CreateChibi(crowd.ChibiCount.Value() + kBonusRunners);
    });
}

void UIManager::ShowRewardedAd(std::function<void()> reward) {
    // The reward arrives a frame after the ad; a scene reloaded meanwhile has nothing to pay.
    engine::Ref<UIManager> self = this;
    ADMob::AddMethodOnRewardAdComplete([self, reward = std::move(reward)] {
        if (self) reward();
    });
    if (ADMob* ads = ADMob::Instance()) ads->ShowRewardedAd();
}

void UIManager::ShowNotifyMessage(const std::string& message) {
    engine::Text* label = notifyMessage.Get();
    if (!label) return;
    label->text = message;
    engine::Ref<engine::Transform> target = &label->GetTransform();
    engine::Tweens::Scale(label->GetTransform(), 1.0f, kNoticeSeconds).OnComplete([target] {
        if (engine::Transform* t = target.Get()) engine::Tweens::Scale(*t, 0.0f, kNoticeSeconds).SetDelay(kNoticeHoldSeconds);
    });
}

void UIManager::ActivateDiedPanel() {
    engine::GameObject* panel = diedPanel.Get();
    if (!panel) return;
    PlaySound(GameSound::Lose);
    panel->SetActive(true);
    OnClick(panel->GetComponentInChildren<engine::Button>(), [] { GameManager::Instance().ReStart(); });
}

void UIManager::ActivateChibiSelector() {
    SetShown(mainMenu, false);
    engine::Ref<engine::GameObject> panel = chibiSelectPanel;
    CameraController::Instance().ZoomIn([panel] { SetShown(panel, true); });
}

void UIManager::InActivateChibiSelector() {
    CameraController::Instance().ZoomOut(nullptr);
    SetShown(mainMenu, true);
    SetShown(chibiSelectPanel, false);
}

void UIManager::ShowIllustration(engine::Sprite* _sprite) {
    if (engine::Image* image = illustration.Get()) {
        const ChibiSelector* selector = chibiSelector.Get();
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
    SetBonusChibiImage(lifeGame ? lifeGame->GetJobIcon() : nullptr);
    SetShown(bonusChibiPanel, true);
    ShowAfterDelay(bonusChibiNoThanksButton.Get());
}

void UIManager::ShowAfterDelay(engine::Button* button) {
    if (!button) return;
    engine::Ref<engine::GameObject> object = &button->GetGameObject();
    engine::Tweens::Scale(button->GetTransform(), 1.0f, kDeclineDelaySeconds).OnComplete([object] { SetShown(object, true); });
}

void UIManager::Celebrate(engine::GameObject* panel) const {
    if (const engine::GameObject* effect = particle.Get(); effect && panel) engine::Instantiate(*effect, &panel->GetTransform());
}

// ---------------------------------------------------------------- stage completion

void UIManager::ShowCompletedPanel(bool isCompletelyFinish, engine::Sprite* cardSprite) {
    if (!isCompletelyFinish) {
        ChibiManager::Instance().isGameOver = true;
        SaveStore::SaveBool("isGameOver", true);
    }
    GameManager& game = GameManager::Instance();
    SetText(LevelInfo, "STAGE : " + TwoDigits(game.Stage));
    if (engine::Image* picture = completedIllustation.Get()) {
        const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
        picture->sprite = cardSprite ? cardSprite : (lifeGame ? lifeGame->GetFailedImage() : nullptr);
    }
    game.Stage = engine::SaturatingAdd(game.Stage, 1);
    SaveStore::SaveInt(KeyStore::StageKey, game.Stage);
    if (engine::Button* next = nextLevelButton_Illustration.Get()) {
        next->RemoveAllListeners();
        next->AddListener([this] { UpdateStageData_Life(); });
    }
    PlaySound(GameSound::Win);
    SetShown(completedPanel, true);
    if (isCompletelyFinish) {
        lifeGameSavePending_ = true;
        engine::StartRoutine(*this, SaveData());
    }
}

engine::Routine UIManager::SaveData() {
    co_await YieldInstructionCache::WaitForSeconds(kLifeGameSaveDelay);
    FinishLifeGameSave();
}

void UIManager::FinishLifeGameSave() {
    if (!lifeGameSavePending_) return;
    lifeGameSavePending_ = false;
    if (LifeGameDataManager* lifeGame = LifeGameDataManager::Instance()) lifeGame->SaveCompleteData();
}

void UIManager::RestartAfterCompletion() {
    // A restart within the 0.2 s wait would reload the scene before the won target is
    // recorded: record it first.
    FinishLifeGameSave();
    GameManager::Instance().ReStart();
}

void UIManager::UpdateStageData_Life() {
    SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
    RestartAfterCompletion();
}

void UIManager::IllustrationNextButtonOnClicked() {
    // The press goes on to the unlock view rather than restarting: the life route added to
    // the same button must not reset the progress this press has just saved.
    if (engine::Button* next = nextLevelButton_Illustration.Get()) next->RemoveAllListeners();
    SetShown(completed_Illustration, false);
    SetShown(completed_Chibi, true);
    nextChibi = StageChibiEntry();
    engine::Sprite* sprite = nextChibi ? nextChibi->Sprite.Get() : nullptr;
    if (engine::Image* image = chibiSilhouette.Get()) image->sprite = sprite;
    engine::Image* bar = newChibiImage.Get();
    const float saved = SaveStore::LoadFloat(KeyStore::FillAmountKey).value_or(0.0f);
    float current = saved;
    if (bar) {
        bar->sprite = sprite;
        bar->SetFillAmount(saved);
        current = bar->GetFillAmount();
    }
    Fill = std::min(1.0f, current + static_cast<float>(GameManager::Instance().WallCount) * kFillPerWall);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f%%", static_cast<double>(Fill * 100.0f));
    SetText(UnLockedText, percent);
    if (bar) {
        engine::UiTweens::FillAmount(*bar, Fill, kFillSeconds).OnComplete([this] { UnlockCheck(); });
    } else {
        UnlockCheck();
    }
    SetText(getCoinAmount, std::to_string(GameManager::Instance().TempCoin));
    SaveStore::SaveFloat(KeyStore::FillAmountKey, Fill);
    GameManager::Instance().GetCoin();
}

ChibiData* UIManager::StageChibiEntry() const {
    // The crowd keeps its own copy of the character to earn; the selector and the saved
    // flags need the roster's entry itself.
    const ChibiData& stageChibi = ChibiManager::Instance().GetStageChibi();
    ChibiTable* table = ChibiManager::Instance().chibiTable.Get();
    if (!table) return nullptr;
    for (ChibiData& entry : table->chibiDatas) {
        if (entry.Name == stageChibi.Name) return &entry;
    }
    return nullptr;
}

void UIManager::UnlockCheck() {
    if (Fill < 1.0f || !nextChibi) {
        SetShown(nextLevelButton_Chibi.Get(), true);
        return;
    }
    Celebrate(completedPanel.Get());
    std::string name = nextChibi->Name;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SetText(UnLockedText, name + " UNLOCKED!");
    ChibiData* chibi = nextChibi;
    OnClick(chibiClaimADButton.Get(), [this, chibi] { ShowRewardedAd([this, chibi] { UpdateStageData(*chibi); }); });
    SetShown(chibiClaimADButton.Get(), true);
    OnClick(chibiClaimNoThanksButton.Get(), [this, chibi] {
        SaveStore::SaveBool(chibi->Name + "isClear", true);
        SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
        RestartAfterCompletion();
    });
    ShowAfterDelay(chibiClaimNoThanksButton.Get());
}

void UIManager::UpdateStageData(ChibiData& chibi) {
    if (ChibiSelector* selector = chibiSelector.Get()) selector->ChangeUI(chibi);
    ChibiManager::Instance().ChangeRunner(chibi.Sprite.Get(), false);
    chibi.isUnlocked = true;
    SaveStore::SaveFloat(KeyStore::FillAmountKey, 0.0f);
    SaveStore::SaveBool(chibi.Name, chibi.isUnlocked);
    SaveStore::SaveBool(chibi.Name + "isClear", true);
}

// ---------------------------------------------------------------- premium offer

void UIManager::ShowPremiumPanel() {
    SetShown(premiumPanel, true);
    Celebrate(premiumPanel.Get());
    // The panel's picture and answers are set each time it is shown.
    SetPremiumPanelImage();
}

void UIManager::SetPremiumPanelImage() {
    const GameManager& game = GameManager::Instance();
    if (engine::Image* image = premiumImage.Get()) {
        image->sprite = game.GetCardData(game.Stage - 1).GetCardSprite(CardGrade::Premium);
    }
    OnClick(premiumADButton.Get(), [this] { PremiumADButtonOnClicked(); });
    OnClick(premiumNoThanksButton.Get(), [this] {
        SetShown(premiumPanel, false);
        ChibiManager::Instance().NextChibiAnimation();
    });
    ShowAfterDelay(premiumNoThanksButton.Get());
}

void UIManager::PremiumADButtonOnClicked() {
    ShowRewardedAd([this] {
        SetShown(premiumPanel, false);
        ChibiManager::Instance().NextChibiAnimation();
        const engine::Image* image = premiumImage.Get();
        if (const engine::Sprite* premium = image ? image->sprite.Get() : nullptr) SaveStore::SaveBool(premium->GetName(), true);
    });
}

// ---------------------------------------------------------------- life game

void UIManager::SetFirstChoicePanel() {
    LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    if (!lifeGame) return;
    const bool retry = ChibiManager::Instance().isGameOver;
    if ((lifeGame->choicedTribe != -1 && retry) || (lifeGame->choicedJob != -1 && retry)) {
        StartContinue();
        return;
    }
    if (lifeGame->isTribeCompleted) {
        lifeGame->SetJobChoices();
    } else {
        lifeGame->SetTribeChoices();
    }
    FillChoicePanel();
    SetShown(firstChoicePanel, true);
    if (lifeGame->isFirstFinished) SetShown(rerollButton.Get(), true);
}

void UIManager::RequestRerollRewardAD() {
    ShowRewardedAd([this] { RerollLifeChoice(); });
}

void UIManager::RerollLifeChoice() {
    LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    if (!lifeGame) return;
    if (lifeGame->isTribeCompleted) {
        lifeGame->RerollJobChoices();
    } else {
        lifeGame->RerollTribeChoices();
    }
    FillChoicePanel();
    SetShown(firstChoicePanel, true);
    SetShown(rerollButton.Get(), false);
}

namespace {

// One offer card of the choice panel: its tint, icon, name and completed mark.
void FillOfferCard(engine::Transform& card, const engine::Color& tint, engine::Sprite* icon, const std::string& name,
                   bool completed) {
    if (auto* image = card.GetGameObject().GetComponent<engine::Image>()) image->color = tint;
    if (card.GetChildCount() > 0) {
        engine::Transform& face = card.GetChild(0);
        if (face.GetChildCount() > 0) {
            if (auto* iconImage = face.GetChild(0).GetGameObject().GetComponent<engine::Image>()) iconImage->sprite = icon;
        }
        if (face.GetChildCount() > 1) {
            if (auto* label = face.GetChild(1).GetGameObject().GetComponent<engine::Text>()) label->text = name;
        }
    }
    if (card.GetChildCount() > 1) card.GetChild(1).GetGameObject().SetActive(completed);
}

}  // namespace

void UIManager::FillChoicePanel() {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    engine::GameObject* panel = firstChoicePanel.Get();
    if (!lifeGame || !panel) return;
    engine::Transform& root = panel->GetTransform();
    const bool jobPhase = lifeGame->isTribeCompleted;
    if (root.GetChildCount() > 1) {
        if (auto* title = root.GetChild(1).GetGameObject().GetComponent<engine::Text>()) {
            title->text = jobPhase ? "Choice Target Job" : "Choice Target Tribe";
        }
    }
    if (root.GetChildCount() < 3) return;
    engine::Transform& cards = root.GetChild(2);
    const std::vector<int>& offers = jobPhase ? lifeGame->jobChoices : lifeGame->tribeChoices;
    for (size_t i = 0; i < offers.size() && static_cast<int>(i) < cards.GetChildCount(); ++i) {
        engine::Transform& card = cards.GetChild(static_cast<int>(i));
        if (jobPhase) {
            const TribeData* tribe = lifeGame->Tribe(lifeGame->choicedTribe);
            if (!tribe || offers[i] < 0 || offers[i] >= static_cast<int>(tribe->jobs.size())) continue;
            const Job& job = tribe->jobs[static_cast<size_t>(offers[i])];
            FillOfferCard(card, tribe->tribeColor, job.jobIcon.Get(), job.jobName, job.isComplete);
        } else {
            const TribeData* tribe = lifeGame->Tribe(offers[i]);
            if (!tribe) continue;
            const bool allDone = lifeGame->CheckJobCompleted(offers[i]) >= static_cast<int>(tribe->jobs.size());
            FillOfferCard(card, tribe->tribeColor, tribe->tribeIcon.Get(), tribe->tribeName, allDone);
        }
    }
}

void UIManager::SetEveryGateIcon() {
    for (GateManager* gates : engine::SceneManager::FindObjectsOfType<GateManager>()) gates->SetGateIcon();
}

void UIManager::DressEnemiesAndGates() {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    engine::Sprite* opponent = lifeGame ? lifeGame->GetOpponentIcon() : nullptr;
    for (EnemyManager* enemies : engine::SceneManager::FindObjectsOfType<EnemyManager>()) enemies->ChangeEnemySprite(opponent);
    SetEveryGateIcon();
}

void UIManager::ChoiceLifeTarget(int idx) {
    LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    if (!lifeGame) return;
    if (lifeGame->isTribeCompleted) {
        lifeGame->SetJobIdx(idx);
    } else {
        lifeGame->SetTribeIdx(idx);
    }
    SetShown(firstChoicePanel, false);
    DressEnemiesAndGates();
    engine::GameObject* preview = choicedChibi.Get();
    if (!preview) {
        ChibiManager::Instance().InitChibi(lifeGame->GetJobIcon());
        GameManager::Instance().GameStart();
        return;
    }
    if (auto* renderer = preview->GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->sprite = lifeGame->GetJobIcon();
    preview->SetActive(true);
    engine::Transform& flight = preview->GetTransform();
    engine::Ref<engine::GameObject> previewRef = preview;
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Move(flight, ChibiManager::Instance().GetTransform().GetPosition(), kPreviewFlightSeconds)
                    .SetEase(engine::Ease::InOutQuad))
        .Join(engine::Tweens::Scale(flight, kPreviewRunnerScale, kPreviewFlightSeconds).SetEase(engine::Ease::InOutQuad))
        .OnComplete([previewRef] {
            const LifeGameDataManager* target = LifeGameDataManager::Instance();
            ChibiManager::Instance().InitChibi(target ? target->GetJobIcon() : nullptr);
            SetShown(previewRef, false);
            GameManager::Instance().GameStart();
        });
}

void UIManager::StartContinue() {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    ChibiManager::Instance().InitChibi(lifeGame ? lifeGame->GetJobIcon() : nullptr);
    DressEnemiesAndGates();
    SetShown(firstChoicePanel, false);
    GameManager::Instance().GameStart();
}

// ---------------------------------------------------------------- reflection

void UIManager::Reflect(engine::TypeBuilder<UIManager>& type) {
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
