#include "game/ui/FirstRunTutorial.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/attentionToTarget.h"

namespace game {

void FirstRunTutorial::Start() {
    attentionToTarget* hole = mask.Get();
    engine::Button* control = target.Get();
    if (hole == nullptr) return;
    const bool done = engine::SaveStore::LoadBool(kDoneKey).value_or(false);
    if (done || control == nullptr) {
        hole->GetGameObject().SetActive(false);
        return;
    }
    hole->GetGameObject().SetActive(true);
    engine::Ref<FirstRunTutorial> self(*this);
    control->AddListener([self] {
        if (FirstRunTutorial* tutorial = self.Get()) tutorial->Finish();
    });
    listening_ = true;
    Frame();
}

void FirstRunTutorial::Update() {
    if (IsShowing()) Frame();
}

void FirstRunTutorial::Frame() {
    engine::Button* control = target.Get();
    attentionToTarget* hole = mask.Get();
    if (control == nullptr || hole == nullptr) return;
    hole->setRaycastBlockerToTarget(control->GetGameObject().GetComponent<engine::RectTransform>());
}

bool FirstRunTutorial::IsShowing() const {
    const attentionToTarget* hole = mask.Get();
    return listening_ && hole != nullptr && hole->GetGameObject().ActiveInHierarchy();
}

void FirstRunTutorial::Finish() {
    if (attentionToTarget* hole = mask.Get()) hole->GetGameObject().SetActive(false);
    listening_ = false;
    engine::SaveStore::SaveBool(kDoneKey, true);
}

void FirstRunTutorial::Reflect(engine::TypeBuilder<FirstRunTutorial>& type) {
    type.Field("mask", &FirstRunTutorial::mask)
        .Field("target", &FirstRunTutorial::target)
        .Property("IsShowing", &FirstRunTutorial::IsShowing)
        .Operation("Finish", &FirstRunTutorial::Finish);
}

}  // namespace game
