/*
 * Connects a slot's two buttons to what they do and switches its parts between the unlocked,
 * locked-job and locked-tribe looks. Start registers the listeners. A tap on the picture is
 * checked against the lock overlay, while a tap on the ad button hands GameMenu a callback that
 * ends in UnlockReward, which records the job, opens the slot and redraws the collection.
 */
#include "game/progression/Slot.h"
#include "game/progression/GameMenu.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/Collection.h"
#include "game/progression/LifeGameDataManager.h"

namespace game {

void Slot::Start() {
    if (engine::Button* button = SlotButton.Get()) button->AddListener([this] { SlotButtonOnClicked(); });
    if (engine::Button* ad = ADButton.Get()) ad->AddListener([this] { ADButtonOnClicked(); });
}

void Slot::ADButtonOnClicked() {
    // The ad can outlast this slot, so the callback holds a Ref and follows it only when the
    // reward arrives.
    engine::Ref<Slot> self = this;
    GameMenu* menu = GameMenu::Find();
    if (!menu) return;
    menu->ShowRewardedAd([self] {
        if (Slot* slot = self.Get()) slot->UnlockReward();
    });
}

void Slot::SlotButtonOnClicked() {
    if (IsLockShown()) return;
    engine::Image* picture = girlImage.Get();
    if (GameMenu* menu = GameMenu::Find()) menu->ShowIllustration(picture ? picture->sprite.Get() : nullptr);
}

engine::Image* Slot::GirlImage() const { return girlImage.Get(); }

// Taps obey the overlay's own active state, not isJobUnlocked; a slot without an overlay counts as
// unlocked.
bool Slot::IsLockShown() const {
    const engine::GameObject* overlay = Locked.Get();
    return overlay && overlay->ActiveSelf();
}

void Slot::ShowParts(bool lockShown, bool adShown, bool pictureShown) {
    if (engine::GameObject* overlay = Locked.Get()) overlay->SetActive(lockShown);
    if (engine::Button* ad = ADButton.Get()) ad->GetGameObject().SetActive(adShown);
    if (engine::Image* picture = girlImage.Get()) picture->GetGameObject().SetActive(pictureShown);
}

void Slot::UnLockSlot() {
    isJobUnlocked = true;
    ShowParts(false, false, true);
}

void Slot::LockSlot() { ShowParts(true, true, false); }

void Slot::LockTribeSlot() { ShowParts(true, false, false); }

void Slot::SetJobIcon(engine::Sprite* icon) {
    if (engine::Image* image = jobIcon.Get()) image->sprite = icon;
}

void Slot::SetPicture(engine::Sprite* picture) {
    if (engine::Image* image = girlImage.Get()) image->sprite = picture;
}

// Needs tribeIdx and jobIdx set beforehand, since jobIdx starts at -1. The job is recorded before
// UpdateUI, so a redraw that reads the progress already finds it complete.
void Slot::UnlockReward() {
    if (LifeGameDataManager* lifeGame = LifeGameDataManager::Instance())
        lifeGame->UnlockJobInCollection(tribeIdx, jobIdx);
    UnLockSlot();
    if (Collection* collection = GetGameObject().GetComponentInParent<Collection>()) collection->UpdateUI();
}

void Slot::Reflect(engine::TypeBuilder<Slot>& type) {
    type.Field("Locked", &Slot::Locked)
        .Field("ADButton", &Slot::ADButton)
        .Field("SlotButton", &Slot::SlotButton)
        .Field("girlImage", &Slot::girlImage)
        .Field("jobIcon", &Slot::jobIcon)
        .RuntimeField("isJobUnlocked", &Slot::isJobUnlocked)
        .RuntimeField("tribeIdx", &Slot::tribeIdx)
        .RuntimeField("jobIdx", &Slot::jobIdx)
        .Operation("ADButtonOnClicked", &Slot::ADButtonOnClicked)
        .Operation("UnlockReward", &Slot::UnlockReward);
}

}  // namespace game
