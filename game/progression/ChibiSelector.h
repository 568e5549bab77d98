#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChibiSlot;
class ChibiTable;
struct ChibiData;

// The character selector: one slot per roster entry, in roster order. Tapping an unlocked
// slot re-skins the crowd and selects that character for the menus; a locked slot offers to
// unlock it for coins or for a rewarded ad. One price for every character: it starts at 1000
// and rises by 200 after each coin purchase ("chibiOpen"); an ad unlock leaves it.
//
// Sits on an object that is active at load (the menus need the restored selection at once);
// `content` may be inside a hidden panel.
class ChibiSelector : public engine::Component {
public:
    // Makes `chibiData` (a roster entry) the selected character: menu images, the bonus
    // offer's picture and the saved "selectedChibi" index.
    void ChangeUI(ChibiData& chibiData);
    // The selected character's large illustration (null when it has none).
    engine::Sprite* GetIllustration() const;
    // Puts the pulsing frame on `chibiSlot` and shows the unlock buttons when it is locked.
    void SetSelectedSlot(ChibiSlot& chibiSlot);
    // Starts the frame's endless pulse (to 1.05 and back, 0.5 s a way); killing it puts the
    // frame back to scale 1.
    void SetBorderAnimation();
    // Coin unlock of the selected slot: "Not enough coin" when the balance is below the price;
    // otherwise pays (the balance is saved at once), unlocks and raises the price by 200.
    void OpenChibiButtonOnCliked();
    // Ad unlock of the slot selected when the reward arrives; the price stays.
    void ADButtonOnClicked();
    // Unlocks the selected slot's character (saved under its name), selects it and re-skins
    // the crowd. Does nothing before a slot was tapped.
    void Open();

    // The selected character, its roster index and the current unlock price.
    ChibiData* SelectedChibi() const { return selectedChibi; }
    int Index() const { return index; }
    int Cost() const { return cost; }
    ChibiSlot* SelectedSlot() const;

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<ChibiSelector>& type);

    engine::Ref<ChibiTable> chibiTable;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::GameObject> chibiSlot;
    engine::Ref<engine::Image> upgradeImage;
    engine::Ref<engine::Image> selectorImage;
    engine::Ref<engine::Image> illustrationButtonImage;
    engine::Ref<engine::Transform> selectedBorder;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> ADButton;
    engine::Ref<engine::Text> costTxt;

private:
    void ShowUnlockButtons(bool show) const;
    void ShowCost() const;

    ChibiData* selectedChibi = nullptr;
    engine::Ref<ChibiSlot> selectedSlot;
    int index = 0;
    int cost = 0;
};

}  // namespace game
