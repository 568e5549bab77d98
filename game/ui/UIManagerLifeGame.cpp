/*
 * Takes the player from the offers on the choice panel to the start of play. SetFirstChoicePanel
 * either skips ahead to StartContinue or has LifeGameDataManager set up offers, which
 * FillChoicePanel paints onto the cards; RerollLifeChoice replaces them and ChoiceLifeTarget
 * stores the pick. The manager's isTribeCompleted flag decides throughout whether jobs or tribes
 * are on offer. Both ways into play dress the enemies and gates and call InitChibi before
 * GameStart.
 */
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/EnemyManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"
#include "game/track/GateManager.h"
#include "game/ui/TapGuard.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiWidgets.h"

// The interface manager's life-game choice panel: the offers, the pick with its preview
// runner, the reroll and the retry that skips the panel.

namespace game {
namespace {

using detail::SetShown;

// Shared by the preview's move and its scaling, so the two end together.
constexpr float kPreviewFlightSeconds = 0.5f;
const engine::Vector3 kPreviewRunnerScale(0.14f, 0.13266692f, 0.14f);

}  // namespace

void UIManager::SetFirstChoicePanel() {
    LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    if (!lifeGame) return;
    const bool retry = ChibiManager::Instance().isGameOver;
    // -1 stands for no choice. After a game over with tribe 2 and job -1 the first half already
    // holds and the panel is skipped; without a game over both halves fail and offers are shown,
    // whatever was picked before.
    if ((lifeGame->choicedTribe != -1 && retry) || (lifeGame->choicedJob != -1 && retry)) {
        StartContinue();
        return;
    }
    if (lifeGame->isTribeCompleted) {
        lifeGame->SetJobChoices();
    } else {
        lifeGame->SetTribeChoices();
    }
    // Has to follow the choice calls above, since it paints whatever offer lists the manager holds
    // at that moment.
    FillChoicePanel();
    SetShown(firstChoicePanel, true);
    if (lifeGame->isFirstFinished) SetShown(rerollButton.Get(), true);
}

void UIManager::RequestRerollRewardAD() {
    // Tested before the ad is requested, so a tap the guard ignores opens no ad.
    if (TapGuard::IgnoresTapsOn(firstChoicePanel.Get())) return;
    ShowRewardedAd([this] { RerollLifeChoice(); });
}

// Draws new offers for the phase the panel is already in. The button is hidden afterwards, so
// another reroll has to wait until something shows it again, as SetFirstChoicePanel does.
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
    // Parts are found by child order: child 0 is the face, holding the icon and then the name, and
    // child 1 is the completed mark. Reordering them in the scene breaks this; a missing part is
    // skipped.
    if (card.GetChildCount() > 0) {
        engine::Transform& face = card.GetChild(0);
        if (face.GetChildCount() > 0) {
            if (auto* iconImage = face.GetChild(0).GetGameObject().GetComponent<engine::Image>())
                iconImage->sprite = icon;
        }
        if (face.GetChildCount() > 1) {
            if (auto* label = face.GetChild(1).GetGameObject().GetComponent<engine::Text>()) label->text = name;
        }
    }
    if (card.GetChildCount() > 1) card.GetChild(1).GetGameObject().SetActive(completed);
}

}  // namespace

// Relies on the panel's child order as well: child 1 is the title and child 2 holds the cards.
// With fewer than three children only the title can be set.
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
    // Stops at the shorter of the two: 3 offers on 2 cards fill both cards and drop the last
    // offer, while 2 offers on 3 cards leave the third card as it was.
    for (size_t i = 0; i < offers.size() && static_cast<int>(i) < cards.GetChildCount(); ++i) {
        engine::Transform& card = cards.GetChild(static_cast<int>(i));
        if (jobPhase) {
            const TribeData* tribe = lifeGame->Tribe(lifeGame->choicedTribe);
            // Job offers are indexes into the chosen tribe's jobs. With 5 jobs, an offer of -1 or
            // 5 leaves its card untouched.
            if (!tribe || offers[i] < 0 || offers[i] >= static_cast<int>(tribe->jobs.size())) continue;
            const Job& job = tribe->jobs[static_cast<size_t>(offers[i])];
            FillOfferCard(card, tribe->tribeColor, job.jobIcon.Get(), job.jobName, job.isComplete);
        } else {
            const TribeData* tribe = lifeGame->Tribe(offers[i]);
            if (!tribe) continue;
            // With 4 jobs in the tribe, a result of 4 marks the card as completed and 3 does not.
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
    for (EnemyManager* enemies : engine::SceneManager::FindObjectsOfType<EnemyManager>())
        enemies->ChangeEnemySprite(opponent);
    SetEveryGateIcon();
}

// Stores the pick first, because the opponent and job icons used below are then asked of the same
// manager. Play starts at once without a preview object, otherwise when its flight ends.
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
    if (auto* renderer = preview->GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->sprite = lifeGame->GetJobIcon();
    preview->SetActive(true);
    engine::Transform& flight = preview->GetTransform();
    // The callback runs after this method has returned, so it captures a Ref instead of the raw
    // pointer; SetShown does nothing if that Ref gives null by then.
    engine::Ref<engine::GameObject> previewRef = preview;
    // Join runs the scaling alongside the appended move, so the whole sequence lasts 0.5 seconds,
    // not 1.
    engine::Tweens::NewSequence()
        .Append(
            engine::Tweens::Move(flight, ChibiManager::Instance().GetTransform().GetPosition(), kPreviewFlightSeconds)
                .SetEase(engine::Ease::InOutQuad))
        .Join(
            engine::Tweens::Scale(flight, kPreviewRunnerScale, kPreviewFlightSeconds).SetEase(engine::Ease::InOutQuad))
        .OnComplete([previewRef] {
            const LifeGameDataManager* target = LifeGameDataManager::Instance();
            ChibiManager::Instance().InitChibi(target ? target->GetJobIcon() : nullptr);
            SetShown(previewRef, false);
            GameManager::Instance().GameStart();
        });
}

// Starts play with the tribe and job already stored, without the preview flight. The panel is
// hidden here too, as it may still be up from earlier.
void UIManager::StartContinue() {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    ChibiManager::Instance().InitChibi(lifeGame ? lifeGame->GetJobIcon() : nullptr);
    DressEnemiesAndGates();
    SetShown(firstChoicePanel, false);
    GameManager::Instance().GameStart();
}

}  // namespace game
