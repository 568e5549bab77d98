#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

// One picture slot of the collection: a tribe's or a job's illustration, shown full screen
// when tapped while unlocked; a locked job slot offers a rewarded ad that completes the job.
class Slot : public engine::Component {
public:
    // Unlocked: overlay and ad button hidden, picture shown.
    void UnLockSlot();
    // Locked job: overlay and ad button shown, picture hidden (isJobUnlocked is the caller's).
    void LockSlot();
    // Locked tribe: overlay shown, no ad button, picture hidden.
    void LockTribeSlot();
    // The small icon shows `icon`.
    void SetJobIcon(engine::Sprite* icon);
    // Shows `picture` as the slot's illustration.
    void SetPicture(engine::Sprite* picture);
    // Reward of the slot's ad: the job is completed in the life game and saved, the slot
    // unlocked and the collection page redrawn.
    void UnlockReward();
    // The slot's tap: the illustration full screen, unless the slot is locked.
    void SlotButtonOnClicked();
    // The ad button: UnlockReward once the player has watched a rewarded ad to the end.
    void ADButtonOnClicked();

    engine::Image* GirlImage() const;
    bool IsLockShown() const;

    void Start() override;

    static void Reflect(engine::TypeBuilder<Slot>& type);

    engine::Ref<engine::GameObject> Locked;
    engine::Ref<engine::Button> ADButton;
    engine::Ref<engine::Button> SlotButton;
    engine::Ref<engine::Image> girlImage;
    engine::Ref<engine::Image> jobIcon;
    bool isJobUnlocked = false;
    int tribeIdx = 0;
    int jobIdx = -1;

private:
    void ShowParts(bool lockShown, bool adShown, bool pictureShown);
};

}  // namespace game
