/*
 * Shows a sweeping finger during a run until the player has steered, then saves that and stays
 * hidden. Update decides each frame whether the lesson is on. When it comes on, the crowd's
 * sideways position is noted and the sweep restarts; a covering panel ends it, so both are taken
 * afresh once the panel closes.
 */
#include "game/ui/SteerHint.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/crowd/ChibiManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// An unset panel counts as closed.
bool Open(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* object = panel.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

// A panel over the run (an ending, an offer) has the player's attention: the lesson waits.
bool APanelCoversTheRun() {
    const UIManager& ui = UIManager::Instance();
    return Open(ui.diedPanel) || Open(ui.completedPanel) || Open(ui.premiumPanel) || Open(ui.bonusChibiPanel);
}

}  // namespace

float SteerHint::SweepOffset(float seconds) const {
    // A period of zero or less holds the finger still instead of dividing by zero.
    if (sweepSeconds <= 0.0f) return 0.0f;
    // With the defaults, 0.35 s is a quarter of the period and gives +110; 1.05 s gives -110.
    return sweep * std::sin(seconds / sweepSeconds * 2.0f * std::numbers::pi_v<float>);
}

void SteerHint::Start() {
    // With no open store or no saved value, the player counts as not yet taught.
    taught_ = engine::SaveStore::IsOpen() && engine::SaveStore::LoadBool(kTaughtKey).value_or(false);
    if (engine::RectTransform* f = finger.Get()) {
        fingerHomeX_ = f->GetAnchoredPosition().x;
        fingerHomeY_ = f->GetAnchoredPosition().y;
    }
    Show(false);
}

void SteerHint::Update() {
    const GameManager& game = GameManager::Instance();
    const bool run = game.State && !game.Finish && !taught_ && !APanelCoversTheRun();
    const float crowdX = ChibiManager::Instance().GetTransform().GetPosition().x;
    // True only on the frame the lesson comes on, so sideways movement from before it does not
    // count as steering.
    if (run && !running_) {
        crowdStartX_ = crowdX;
        elapsed_ = 0.0f;
    }
    running_ = run;
    if (!run) {
        Show(false);
        return;
    }
    // Measures distance from the starting position, not total travel: from x = 1.0, reaching 1.5
    // counts, while swaying between 0.8 and 1.2 does not.
    if (engine::Input::GetPointer() && std::abs(crowdX - crowdStartX_) >= steerDistance) {
        Finish();
        return;
    }
    Show(true);
    elapsed_ += engine::Time::DeltaTime();
    if (engine::RectTransform* f = finger.Get())
        f->SetAnchoredPosition({fingerHomeX_ + SweepOffset(elapsed_), fingerHomeY_});
}

bool SteerHint::IsShowing() const {
    const engine::GameObject* group = hint.Get();
    return group != nullptr && group->ActiveSelf();
}

void SteerHint::Finish() {
    taught_ = true;
    running_ = false;
    Show(false);
    // Without an open store the lesson is remembered only by this component.
    if (engine::SaveStore::IsOpen()) engine::SaveStore::SaveBool(kTaughtKey, true);
}

void SteerHint::Show(bool shown) {
    engine::GameObject* group = hint.Get();
    // Update calls this every frame, so the object is touched only when its state changes.
    if (group != nullptr && group->ActiveSelf() != shown) group->SetActive(shown);
}

void SteerHint::Reflect(engine::TypeBuilder<SteerHint>& type) {
    type.Field("hint", &SteerHint::hint)
        .Field("finger", &SteerHint::finger)
        .Field("sweep", &SteerHint::sweep)
        .Field("sweepSeconds", &SteerHint::sweepSeconds)
        .Field("steerDistance", &SteerHint::steerDistance)
        .Property("IsShowing", &SteerHint::IsShowing)
        .Operation("Finish", &SteerHint::Finish);
}

}  // namespace game
