/*
 * Start reads the saved flag and either hides the mask or raises it and listens for the control's
 * press. While the mask is up, Update aims it again every frame. Finish is reached from the press
 * or from Update when the control is gone, and running it again only repeats the same hiding and
 * saving.
 */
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
    // Without a control there is nothing to press, so the mask must not come up; the flag is left
    // unsaved and the tutorial can still show on a later start.
    if (done || control == nullptr) {
        ShowMask(false);
        return;
    }
    ShowMask(true);
    // The button may outlive this component, so its listener holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<FirstRunTutorial> self(*this);
    control->AddListener([self] {
        if (FirstRunTutorial* tutorial = self.Get()) tutorial->Finish();
    });
    listening_ = true;
    // Places the hole at once instead of waiting for the next Update.
    Frame();
}

void FirstRunTutorial::Update() {
    if (!IsShowing()) return;
    // With the mask up only the start control can be pressed, so a menu that went away means
    // it was, even if its listeners were rewired since.
    const engine::Button* control = target.Get();
    if (control == nullptr || !control->GetGameObject().ActiveInHierarchy()) {
        Finish();
        return;
    }
    Frame();
}

void FirstRunTutorial::Frame() {
    engine::Button* control = target.Get();
    attentionToTarget* hole = mask.Get();
    if (control == nullptr || hole == nullptr) return;
    // Must come before the hint is placed, because the hint reads the hole's position.
    hole->setRaycastBlockerToTarget(control->GetGameObject().GetComponent<engine::RectTransform>());
    if (engine::RectTransform* pointer = hint.Get()) {
        const engine::Vector3 centre = hole->GetTransform().GetLocalPosition();
        pointer->GetTransform().SetLocalPosition(
            engine::Vector3(centre.x + hintOffset.x, centre.y + hintOffset.y, centre.z));
    }
}

void FirstRunTutorial::ShowMask(bool shown) {
    if (attentionToTarget* hole = mask.Get()) hole->GetGameObject().SetActive(shown);
    if (engine::RectTransform* pointer = hint.Get()) pointer->GetGameObject().SetActive(shown);
}

bool FirstRunTutorial::IsShowing() const {
    const attentionToTarget* hole = mask.Get();
    // The flag alone is not enough: if something else hides the mask, this turns false and Update
    // stops framing.
    return listening_ && hole != nullptr && hole->GetGameObject().ActiveInHierarchy();
}

void FirstRunTutorial::Finish() {
    ShowMask(false);
    listening_ = false;
    engine::SaveStore::SaveBool(kDoneKey, true);
}

void FirstRunTutorial::Reflect(engine::TypeBuilder<FirstRunTutorial>& type) {
    type.Field("mask", &FirstRunTutorial::mask)
        .Field("target", &FirstRunTutorial::target)
        .Field("hint", &FirstRunTutorial::hint)
        .Field("hintOffset", &FirstRunTutorial::hintOffset)
        .Property("IsShowing", &FirstRunTutorial::IsShowing)
        .Operation("Finish", &FirstRunTutorial::Finish);
}

}  // namespace game
