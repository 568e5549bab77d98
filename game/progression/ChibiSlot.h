#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/Event.h"
#include "game/progression/ChibiData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// One slot of the character selector: the character's picture and name, and a lock overlay
// while the character is locked. A tap on an unlocked slot re-skins the crowd and raises
// OnChibiChanged; every tap raises OnChibiSelected.
class ChibiSlot : public engine::Component {
public:
    // Raised with the slot's character when an unlocked slot is tapped.
    BasicEvent<ChibiData&> OnChibiChanged;
    // Raised with this slot on every tap.
    BasicEvent<ChibiSlot&> OnChibiSelected;

    // Shows `data` (a roster entry that outlives the slot) on the slot.
    void SetChibiSlot(ChibiData& data);
    // Shows the lock overlay exactly when `_isLocked`.
    void SetLock(bool _isLocked);
    // The tap: unlocked, the crowd takes the character's look and OnChibiChanged is raised;
    // locked or not, OnChibiSelected is raised.
    void ChangeRunner();

    bool IsLocked() const { return isLocked; }
    // The slot's character; nullptr before SetChibiSlot.
    ChibiData* GetChibiData() const { return chibiData; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ChibiSlot>& type);

    engine::Ref<engine::Image> chibiImage;
    engine::Ref<engine::Text> chibiName;
    engine::Ref<engine::GameObject> Lock;

private:
    ChibiData* chibiData = nullptr;
    engine::Ref<engine::Button> button;
    bool isLocked = true;
};

}  // namespace game
