// ChibiManager, second part: the card endings of a run. The stage card's grade-up and the
// life-game card's grade-up spend runners for grades, then the won card is presented and the
// completion panel opens, or the run ends without a card, or the premium grade is offered.
#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/GameSound.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/progression/GameMenu.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/services/ADMob.h"

namespace game {
namespace {

// Grades count from 0, while the label shows them from 1. From this grade on, a crowd too small
// for the price is offered the premium panel instead of losing the card.
constexpr int kHighGrade = 2;
// The last grade, which has no price of its own: GradeStep() runs for grades 0 to 2, and paying
// for 2 leads here. A full climb takes 20 + 40 + 250 = 310 runners.
constexpr int kTopGrade = 3;
constexpr int kHighGradeCost = 250;
constexpr int kLifeGameCost = 15;
constexpr float kLifeGameFillSeconds = 1.3f;
constexpr float kSettleSeconds = 0.5f;

// Runners the stage card's grade g costs: 20, 40, then 250 for the high grade.
int GradeCost(int g) { return g == kHighGrade ? kHighGradeCost : (g + 1) * 20; }

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* particles = effect.Get()) particles->Play();
}

}  // namespace

void ChibiManager::CardAnimation() {
    GameManager& game = GameManager::Instance();
    // State serves as the once-only latch of the endings. It is cleared before runners are spent,
    // so a payment that takes the count to 0 after the finish does not make CountUpdate() end the
    // run without a card.
    if (!game.State) return;
    game.State = false;
    // Stages count from 1 and cards from 0, so stage 1 asks for card 0.
    stageCard = game.GetCardData(game.Stage - 1);
    SetGradeSliderShown(true);
    if (engine::Slider* slider = gradeSlider.Get()) slider->SetValue(0.0f);
    GradeStep(0);
}

// Saves grade g, then fills the bar towards the price of the next one. With 30 runners, grade 0
// costs 20, so fill is 1.5 and the step is paid; the 10 left give 0.25 of the 40 for grade 1, and
// the run ends without a card.
void ChibiManager::GradeStep(int g) {
    SaveOwnedGrade(g);
    const int cost = GradeCost(g);
    const float fill = static_cast<float>(ChibiCount.Value()) / static_cast<float>(cost);
    engine::Slider* slider = gradeSlider.Get();
    // Without a slider there is no animation to wait for, so the step is settled at once.
    if (!slider) {
        FinishGradeStep(g, cost, fill);
        return;
    }
    engine::Ref<ChibiManager> self(*this);
    // The bar stops at full, but the callback gets the uncapped fill. The steps take 1.0, 1.3 and
    // 1.6 seconds for grades 0, 1 and 2.
    engine::UiTweens::SliderValue(*slider, std::min(fill, 1.0f), 1.0f + 0.3f * static_cast<float>(g))
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, g, cost, fill] {
            if (ChibiManager* crowd = self.Get()) crowd->FinishGradeStep(g, cost, fill);
        });
}

void ChibiManager::FinishGradeStep(int g, int cost, float fill) {
    // False means that PayGradeStep() has already started another ending, so nothing more may
    // happen here.
    if (!PayGradeStep(fill, cost, g >= kHighGrade)) return;
    // From here on g is the grade just reached. After the first payment it is 1 and the label
    // reads 2.
    g += 1;
    if (engine::Text* label = gradeTxt.Get()) label->text = std::to_string(g + 1);
    SetCardSprite(stageCard.GetCardSprite(static_cast<CardGrade>(g)).Get());
    // Climbing goes on only while there is a higher grade and someone left to pay for it. Exactly
    // 20 runners pay for the first step, leave 0 and present the card at grade 1.
    if (g < kTopGrade && ChibiCount.Value() > 0) {
        GradeStep(g);
        return;
    }
    SetGradeSliderShown(false);
    // GradeStep() saves the grade it starts from, so the one where the climb stops has to be saved
    // here.
    SaveOwnedGrade(g);
    NextChibiAnimation();
}

// Returns true when the price was paid. Otherwise it starts the losing or the premium ending
// itself and spends nothing. A crowd of exactly the price has a fill of 1.0 and can pay.
bool ChibiManager::PayGradeStep(float fill, int cost, bool premiumWhenShort) {
    if (fill < 1.0f) {
        if (premiumWhenShort) {
            OfferPremium();
        } else {
            EndRunWithoutCard();
        }
        return false;
    }
    Play(upgrade);
    PlaySound(GameSound::CardGradeUp);
    // Only the count goes down; the runner objects are left alone.
    SpendRunners(cost);
    if (engine::Slider* slider = gradeSlider.Get()) slider->SetValue(0.0f);
    return true;
}

void ChibiManager::LifeGameCardAnimation() {
    GameManager& game = GameManager::Instance();
    // Every runner that lands from the super jump calls this, and only the first gets past this
    // check.
    if (!game.State) return;
    game.State = false;
    SetGradeSliderShown(true);
    // The price is 15, so 9 runners fill the bar to 0.6 and 15 or more fill it completely.
    const float fill = static_cast<float>(ChibiCount.Value()) / static_cast<float>(kLifeGameCost);
    engine::Slider* slider = gradeSlider.Get();
    if (!slider) {
        FinishLifeGameStep(fill);
        return;
    }
    slider->SetValue(0.0f);
    engine::Ref<ChibiManager> self(*this);
    engine::UiTweens::SliderValue(*slider, std::min(fill, 1.0f), kLifeGameFillSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, fill] {
            if (ChibiManager* crowd = self.Get()) crowd->FinishLifeGameStep(fill);
        });
}

void ChibiManager::FinishLifeGameStep(float fill) {
    if (!PayGradeStep(fill, kLifeGameCost, kLifeGameCost <= ChibiCount.Value())) return;
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    // Without the data manager the card's picture is cleared, not kept.
    SetCardSprite(lifeGame ? lifeGame->GetJobImage() : nullptr);
    if (ChibiCount.Value() >= 0) {
        SetGradeSliderShown(false);
        NextChibiAnimation();
    }
}

void ChibiManager::NextChibiAnimation() {
    // The run is decided, so later changes of the count must not reach CountUpdate() and open
    // another ending.
    ChibiCount.OnValueChanged.Unsubscribe(countUpdateSubscription);
    // The sequence handle is the latch here: once set it differs from an empty one, and the
    // presentation cannot start twice.
    if (nextChibiSequence != engine::Sequence{}) return;
    if (ADMob* ads = ADMob::Instance(); ads && ads->FlagInterstitial()) ads->ShowInterstitialAd();
    GameManager::Instance().State = false;
    engine::Transform* shown = card.Get();
    if (!shown) {
        // Nothing to present: the panel opens at once, and still only once.
        nextChibiSequence = engine::Tweens::NewSequence();
        nextChibiSequence.AppendCallback([] {
            if (GameMenu* menu = GameMenu::Find()) menu->ShowCompletedPanel(true, nullptr);
        });
        return;
    }
    engine::Transform& c = *shown;
    const engine::Vector3 p = c.GetPosition();
    engine::Ref<ChibiManager> self(*this);
    engine::Ref<engine::ParticleSystem> landingEffect = landing;
    nextChibiSequence = engine::Tweens::NewSequence();
    // Squash for 0.3 seconds, then spring back while rising for 0.5, play the effect and drop for
    // 0.5: 1.3 seconds in all. Both moves are measured from the start p, so the drop also undoes
    // the rise: from (0, 1, 20) the card goes up to (0, 4, 20) and lands at (0, 1, 15).
    nextChibiSequence.Append(engine::Tweens::Scale(c, {1.2f, 0.8f, 1.0f}, 0.3f))
        .Append(engine::Tweens::Scale(c, {1.0f, 1.0f, 1.0f}, 0.3f))
        .Join(engine::Tweens::Move(c, p + engine::Vector3{0, 3, 0}, 0.5f))
        .AppendCallback([landingEffect] { Play(landingEffect); })
        .Append(engine::Tweens::Move(c, p + engine::Vector3{0, 0, -5}, 0.5f)
                    .SetEase(engine::Ease::OutBounce)
                    .OnComplete([self] {
                        ChibiManager* crowd = self.Get();
                        if (!crowd) return;
                        if (GameMenu* menu = GameMenu::Find()) menu->ShowCompletedPanel(true, crowd->GetCardSprite());
                    }));
}

engine::Sprite* ChibiManager::GetCardSprite() const {
    const engine::GameObject* shown = GetCard();
    const auto* renderer = shown ? shown->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    return renderer ? renderer->sprite.Get() : nullptr;
}

engine::GameObject* ChibiManager::GetCard() const {
    engine::Transform* shown = card.Get();
    return shown ? &shown->GetGameObject() : nullptr;
}

void ChibiManager::EndRunWithoutCard() {
    GameManager::Instance().State = false;
    HideFirstChild();
    if (ADMob* ads = ADMob::Instance()) ads->ShowInterstitialAd();
    if (GameMenu* menu = GameMenu::Find()) menu->ShowCompletedPanel(false, nullptr);
}

void ChibiManager::OfferPremium() {
    // The half second of scaling also serves as the pause before the panel. The callback holds no
    // reference to the crowd and looks the menu up when it runs.
    engine::Tweens::Scale(GetTransform(), {1.0f, 1.0f, 1.0f}, kSettleSeconds).OnComplete([] {
        if (GameMenu* menu = GameMenu::Find()) menu->ShowPremiumPanel();
    });
}

void ChibiManager::SetCardSprite(engine::Sprite* sprite) {
    engine::GameObject* shown = GetCard();
    if (auto* renderer = shown ? shown->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr) {
        renderer->sprite = sprite;
    }
}

// The picture's name is the save key, so grades whose pictures share a name share one entry, and
// renaming a picture loses sight of what was saved under the old name.
void ChibiManager::SaveOwnedGrade(int g) const {
    const engine::Sprite* sprite = stageCard.GetCardSprite(static_cast<CardGrade>(g)).Get();
    // A card without this grade's picture has no key to save it under.
    if (sprite) engine::SaveStore::SaveBool(sprite->GetName(), true);
}

void ChibiManager::SetGradeSliderShown(bool shown) {
    if (engine::Slider* slider = gradeSlider.Get()) slider->GetGameObject().SetActive(shown);
}

void ChibiManager::SpendRunners(int runners) { ChibiCount.SetValue(ChibiCount.Value() - runners); }

}  // namespace game
