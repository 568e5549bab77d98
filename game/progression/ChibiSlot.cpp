/*
 * Binds a roster entry to the slot's picture, name and lock state, and turns a tap on the slot's
 * button into a crowd change and events.
 */
#include "game/progression/ChibiSlot.h"
#include "game/progression/RunnerCrowd.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ChibiSlot::Awake() {
    button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) own->AddListener([this] { ChangeRunner(); });
}

void ChibiSlot::SetChibiSlot(ChibiData& data) {
    chibiData = &data;
    if (engine::Image* image = chibiImage.Get()) image->sprite = data.Sprite;
    if (engine::Text* name = chibiName.Get()) name->text = data.Name;
}

void ChibiSlot::SetLock(bool _isLocked) {
    if (engine::GameObject* overlay = Lock.Get()) overlay->SetActive(_isLocked);
    // Stored even when no overlay is set, because this flag, not the overlay, decides what a tap
    // does.
    isLocked = _isLocked;
}

void ChibiSlot::ChangeRunner() {
    // isLocked starts true, so until SetLock(false) a tap only raises OnChibiSelected.
    if (!isLocked && chibiData) {
        if (RunnerCrowd* crowd = RunnerCrowd::Find()) crowd->ChangeRunner(chibiData->Sprite.Get(), true);
        OnChibiChanged.Invoke(*chibiData);
    }
    // Raised last, so on an unlocked slot OnChibiChanged listeners have already run.
    OnChibiSelected.Invoke(*this);
}

void ChibiSlot::Reflect(engine::TypeBuilder<ChibiSlot>& type) {
    type.Field("chibiImage", &ChibiSlot::chibiImage)
        .Field("chibiName", &ChibiSlot::chibiName)
        .Field("Lock", &ChibiSlot::Lock)
        .Property("IsLocked", &ChibiSlot::IsLocked)
        .Operation("ChangeRunner", &ChibiSlot::ChangeRunner);
}

}  // namespace game
