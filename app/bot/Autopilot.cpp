#include "app/bot/Autopilot.h"

#include <algorithm>
#include <array>

#include "app/bot/BotSteering.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFailureNotice.h"
#include "game/crowd/ChibiManager.h"
#include "game/ui/UIManager.h"
#include "services/overlay/ServiceOverlay.h"

namespace app {
namespace {

// How long a tapped start may take to become a run (the picked target's preview flies into
// the crowd first) before the pilot looks at the menu again, seconds of real time.
constexpr float kStartSeconds = 3.0f;
// A menu is read only once it has been up this long (real seconds): its first frame's
// refresh has run and a player would have looked at it.
constexpr float kMenuSettleSeconds = 0.25f;
// Game seconds a crowd may run on past everything that could end the run before the pilot
// calls the run endless.
constexpr float kPastEndSeconds = 10.0f;

// The first T on an active object of the loaded scenes, or nullptr. Unlike the game's
// Singleton lookup this never creates one where a scene has none (the boot scene).
template <typename T>
T* FindLive() {
    const std::vector<T*> found = engine::SceneManager::FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// The component while its object is shown and stays, or nullptr: what a search of the
// loaded scenes would find.
template <typename T>
T* Live(const engine::Ref<T>& component) {
    T* live = component.Get();
    if (live == nullptr || live->GetGameObject().IsDestroyPending()) return nullptr;
    return live->GetGameObject().ActiveInHierarchy() ? live : nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* live = object.Get();
    return live != nullptr && live->ActiveInHierarchy();
}

// The button on a panel's child called `name`, or nullptr.
engine::Button* ChildButton(const engine::GameObject& panel, std::string_view name) {
    const engine::Transform* child = panel.GetTransform().Find(name);
    return child != nullptr ? child->GetGameObject().GetComponent<engine::Button>() : nullptr;
}

// Whether an upgrade card offers its next level for coins now: the bar is full (the price
// is covered), no ad badge is up, and a coin purchase still does something at this level.
bool CoinPurchaseOffered(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::GameObject>& adBadge,
                         int level, int coins, const std::array<int, game::GameManager::kPriceSteps>& prices) {
    const engine::Slider* slider = bar.Get();
    if (slider == nullptr || Shown(adBadge)) return false;
    if (level < 0 || level >= game::GameManager::kPriceSteps - 1) return false;
    return slider->GetValue() >= slider->GetMaxValue() && coins >= prices[static_cast<size_t>(level)];
}

}  // namespace

Autopilot::Autopilot(int runs, float thinkSeconds) : runsWanted_(std::max(1, runs)), thinkSeconds_(thinkSeconds) {}

void Autopilot::Progress(const char* activity) {
    stalledSeconds_ = 0.0f;
    activity_ = activity;
}

bool Autopilot::Press(const engine::Button* button) {
    engine::Vector2 point;
    if (button == nullptr || !BotFinger::TapPoint(*button, point)) return false;
    finger_.Tap(point);
    waitSeconds_ = thinkSeconds_;
    stalledSeconds_ = 0.0f;
    return true;
}

void Autopilot::Frame() {
    if (!failure_.empty()) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    stalledSeconds_ += dt;
    waitSeconds_ = std::max(0.0f, waitSeconds_ - dt);
    if (finger_.FinishTap()) return;

    FindManagers();
    game::GameManager* game = Live(managers_.game);
    game::ChibiManager* crowd = Live(managers_.crowd);
    game::UIManager* ui = Live(managers_.ui);
    if (game != nullptr && crowd != nullptr && game->State) {
        Run(*game, *crowd);
        return;
    }
    finger_.Lift();
    if (phase_ == Phase::Running) phase_ = Phase::Ended;
    if (waitSeconds_ > 0.0f || HandleServiceForms()) return;
    if (game == nullptr || crowd == nullptr || ui == nullptr) {
        activity_ = "waiting for the game scene";
        return;
    }
    if (HandlePanels(*ui, *game)) return;
    HandleMenu(*ui, *game, *crowd);
}

void Autopilot::FindManagers() {
    const int scene = engine::SceneManager::GetActiveScene().handle;
    const bool found = managers_.game && managers_.crowd && managers_.ui;
    if (scene == managers_.scene && found) return;
    managers_.scene = scene;
    managers_.game = FindLive<game::GameManager>();
    managers_.crowd = FindLive<game::ChibiManager>();
    managers_.ui = FindLive<game::UIManager>();
}

bool Autopilot::HandleServiceForms() {
    for (const services::ServiceOverlay* overlay :
         engine::SceneManager::FindObjectsOfType<services::ServiceOverlay>()) {
        // A full-screen ad is closed as soon as it can be; the forms are answered.
        if (Shown(overlay->adPanel)) return Press(overlay->adClose.Get()) || true;
        if (Shown(overlay->consentPanel)) return Press(overlay->consentAccept.Get()) || true;
        if (Shown(overlay->reviewPanel)) return Press(overlay->reviewNotNow.Get()) || true;
    }
    for (const game::SaveFailureNotice* notice : engine::SceneManager::FindObjectsOfType<game::SaveFailureNotice>()) {
        if (Shown(notice->notice)) return Press(notice->notice.Get()->GetComponentInChildren<engine::Button>()) || true;
    }
    return false;
}

void Autopilot::Run(game::GameManager& game, game::ChibiManager& crowd) {
    if (phase_ != Phase::Running) {
        phase_ = Phase::Running;
        current_ = {};
        current_.run = static_cast<int>(runs_.size()) + 1;
        current_.stage = game.Stage;
        current_.teamSize = crowd.TeamSize;
        current_.incomeLevel = game.IncomeUpgradeCount + 1;
        runScene_ = &game;
        panelSeen_ = false;
        finishSeen_ = false;
        pastEndSeconds_ = 0.0f;
        road_.Reset();
        menuSeconds_ = 0.0f;
        Progress("steering the crowd");
    }
    current_.seconds += engine::Time::DeltaTime();
    current_.runCoins = game.TempCoin;
    if (game.Finish && !finishSeen_) {
        finishSeen_ = true;
        current_.runnersAtFinish = std::max(0, crowd.ChibiCountValue());
    }
    if (!game.isConnected || crowd.Attack) {
        finger_.Lift();  // nothing to steer: offline, or pulled into a fight
        return;
    }
    const BotRoadView view = road_.Read(crowd, game);
    // A crowd larger than the walls can spend and too wide to reach the jump pad runs on
    // past the last wall for good: no panel will come, so the pilot says so and stops.
    pastEndSeconds_ = game.Finish && !view.endAhead ? pastEndSeconds_ + engine::Time::DeltaTime() : 0.0f;
    if (pastEndSeconds_ > kPastEndSeconds) {
        finger_.Lift();
        GiveUp("run " + std::to_string(current_.run) + " does not end: its " + std::to_string(crowd.ChibiCountValue()) +
               " runners are past the last finish wall and the jump pad, and the road goes on");
        return;
    }
    finger_.Steer(BotSteering::ChooseX(view), view.crowdX, crowd.swipeSensitivity);
}

bool Autopilot::HandlePanels(game::UIManager& ui, game::GameManager& game) {
    if (phase_ == Phase::Ended && !panelSeen_ && (Shown(ui.diedPanel) || Shown(ui.completedPanel))) {
        panelSeen_ = true;
        current_.won = Shown(ui.completedPanel);
        current_.runCoins = game.TempCoin;
        Progress(current_.won ? "leaving the completion panel" : "leaving the died panel");
        if (onRunPanel) onRunPanel(current_);
    }
    // Every offer that needs a rewarded ad is declined: the pilot plays for coins.
    if (Shown(ui.premiumPanel)) return Press(ui.premiumNoThanksButton.Get()) || true;
    if (Shown(ui.completedPanel)) {
        if (Shown(ui.completed_Illustration)) return Press(ui.nextLevelButton_Illustration.Get()) || true;
        return Press(ui.nextLevelButton_Chibi.Get()) || Press(ui.chibiClaimNoThanksButton.Get()) || true;
    }
    if (Shown(ui.diedPanel)) return Press(ui.diedPanel.Get()->GetComponentInChildren<engine::Button>()) || true;
    if (Shown(ui.bonusChibiPanel)) return Press(ui.bonusChibiNoThanksButton.Get()) || true;
    return false;
}

void Autopilot::HandleMenu(game::UIManager& ui, game::GameManager& game, game::ChibiManager& crowd) {
    if (phase_ == Phase::Ended) {
        if (runScene_) return;  // the panel's button restarts the scene at the end of a frame
        // The next scene is up: the run is over and paid.
        current_.coins = game.Coin;
        runs_.push_back(current_);
        phase_ = Phase::Menu;
        menuSeconds_ = 0.0f;
        Progress("on the main menu");
        if (onRunEnded) onRunEnded(current_);
    }
    if (Done()) {
        activity_ = "done";
        return;
    }
    if (Shown(ui.firstChoicePanel)) {
        if (PickTarget(ui)) {
            phase_ = Phase::Starting;
            startingSeconds_ = 0.0f;
            Progress("waiting for the run to start");
        }
        return;
    }
    if (phase_ == Phase::Starting) {
        startingSeconds_ += engine::Time::UnscaledDeltaTime();
        if (startingSeconds_ < kStartSeconds) return;
        phase_ = Phase::Menu;
    }
    const engine::GameObject* menu = ui.mainMenu.Get();
    if (menu == nullptr || !menu->ActiveInHierarchy()) {
        menuSeconds_ = 0.0f;
        return;
    }
    activity_ = "on the main menu";
    menuSeconds_ += engine::Time::UnscaledDeltaTime();
    if (menuSeconds_ < kMenuSettleSeconds) return;
    if (BuyUpgrade(ui, game, crowd)) return;
    if (Press(ChildButton(*menu, "Start"))) {
        phase_ = Phase::Starting;
        startingSeconds_ = 0.0f;
        Progress("waiting for the run to start");
    }
}

bool Autopilot::BuyUpgrade(game::UIManager& ui, game::GameManager& game, game::ChibiManager& crowd) {
    const bool teamSize = CoinPurchaseOffered(ui.teamSizeSlider, ui.TeamSizeADButton, crowd.TeamSize - 1, game.Coin,
                                              game.TeamSizeUpgradeCost);
    const bool income = CoinPurchaseOffered(ui.incomeSlider, ui.IncomeADButton, game.IncomeUpgradeCount, game.Coin,
                                            game.incomeUpgradeCost);
    if (!teamSize && !income) return false;
    // The cheaper one first, so the coins buy as many levels as they can.
    const bool teamFirst =
        teamSize && (!income || game.TeamSizeUpgradeCost[static_cast<size_t>(crowd.TeamSize - 1)] <=
                                    game.incomeUpgradeCost[static_cast<size_t>(game.IncomeUpgradeCount)]);
    if (teamFirst) return Press(ui.teamSizeUpgradeButton.Get()) || (income && Press(ui.incomeUpgradeButton.Get()));
    return Press(ui.incomeUpgradeButton.Get()) || (teamSize && Press(ui.teamSizeUpgradeButton.Get()));
}

bool Autopilot::PickTarget(game::UIManager& ui) {
    const engine::GameObject* panel = ui.firstChoicePanel.Get();
    if (panel == nullptr || panel->GetTransform().GetChildCount() < 3) return false;
    // The offer cards are the panel's third child's children; a card's second child marks
    // an offer already completed. An open offer is worth more than a done one.
    const engine::Transform& offers = panel->GetTransform().GetChild(2);
    for (const bool wantOpen : {true, false}) {
        for (int i = 0; i < offers.GetChildCount(); ++i) {
            const engine::Transform& card = offers.GetChild(i);
            const bool done = card.GetChildCount() >= 2 && card.GetChild(1).GetGameObject().ActiveSelf();
            if (wantOpen && done) continue;
            if (Press(card.GetGameObject().GetComponent<engine::Button>())) return true;
        }
    }
    return false;
}

}  // namespace app
