/*
 * Translates the life-game choices into a fill amount and a set of visible marker children.
 * SetStaegProcess tests the stages in order and returns at the first unfinished one, so markers of
 * later stages keep their authored look. It hides only the empty children and never an in-progress
 * one, so it relies on markers that start in their empty state. Missing editor references are
 * skipped piece by piece.
 */
#include "game/track/CurrentStageProcessPanel.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/TribeData.h"

namespace game {
namespace {

constexpr int kEmpty = 0;
constexpr int kInProgress = 1;
constexpr int kCompleted = 2;

// A null marker or one with too few children is ignored. Only the upper bound is tested, so
// `child` must not be negative.
void SetMarkerChildShown(engine::Transform* marker, int child, bool shown) {
    if (marker && child < marker->GetChildCount()) marker->GetChild(child).GetGameObject().SetActive(shown);
}

void SetMarkerIcon(engine::Transform* marker, int child, engine::Sprite* icon) {
    if (!marker || child >= marker->GetChildCount()) return;
    if (auto* image = marker->GetChild(child).GetGameObject().GetComponentInChildren<engine::Image>(true)) {
        // A null icon is assigned too, which clears the sprite instead of leaving the authored
        // one.
        image->sprite = icon;
    }
}

// Returns nullptr for an index outside the list, for example 5 with five tribes. The panel then
// still advances its bar and markers, but without a tribe icon.
const TribeData* ChosenTribe(const LifeGameDataManager& lifeGame) {
    const int index = lifeGame.choicedTribe;
    if (index < 0 || index >= static_cast<int>(lifeGame.tribeDatas.size())) return nullptr;
    return lifeGame.tribeDatas[static_cast<size_t>(index)].Get();
}

engine::Sprite* ChosenJobIcon(const TribeData* tribe, int job) {
    // Accepts a null tribe, so the result of ChosenTribe can be passed on unchecked.
    if (!tribe || job < 0 || job >= static_cast<int>(tribe->jobs.size())) return nullptr;
    return tribe->jobs[static_cast<size_t>(job)].jobIcon.Get();
}

}  // namespace

void CurrentStageProcessPanel::Start() { SetStaegProcess(); }

void CurrentStageProcessPanel::SetStaegProcess() {
    engine::Image* fill = processFill.Get();
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    // With no life-game data or no chosen tribe the bar is emptied and both markers are left
    // untouched.
    if (!lifeGame || lifeGame->choicedTribe == -1) {
        if (fill) fill->SetFillAmount(0.0f);
        return;
    }
    if (fill) fill->SetFillAmount(0.5f);
    engine::Transform* first = firstStage.Get();
    engine::Transform* second = secondStage.Get();
    const TribeData* tribe = ChosenTribe(*lifeGame);
    engine::Sprite* tribeIcon = tribe ? tribe->tribeIcon.Get() : nullptr;
    SetMarkerChildShown(first, kEmpty, false);
    if (!lifeGame->isTribeCompleted) {
        SetMarkerChildShown(first, kInProgress, true);
        SetMarkerIcon(first, kInProgress, tribeIcon);
        return;
    }
    SetMarkerChildShown(first, kCompleted, true);
    SetMarkerIcon(first, kCompleted, tribeIcon);
    SetMarkerChildShown(second, kEmpty, false);
    // The tribe is complete but no job is chosen: the second marker shows progress without setting
    // an icon, and the fill stays at one half.
    if (lifeGame->choicedJob == -1) {
        SetMarkerChildShown(second, kInProgress, true);
        return;
    }
    if (fill) fill->SetFillAmount(1.0f);
    SetMarkerChildShown(second, kCompleted, true);
    SetMarkerIcon(second, kCompleted, ChosenJobIcon(tribe, lifeGame->choicedJob));
}

void CurrentStageProcessPanel::Reflect(engine::TypeBuilder<CurrentStageProcessPanel>& type) {
    type.Field("processFill", &CurrentStageProcessPanel::processFill)
        .Field("firstStage", &CurrentStageProcessPanel::firstStage)
        .Field("secondStage", &CurrentStageProcessPanel::secondStage);
}

}  // namespace game
