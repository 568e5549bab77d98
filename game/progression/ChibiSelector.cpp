/*
 * Runs the character selection screen: which character is chosen, what the next unlock costs, and
 * the two ways to unlock one. Awake restores the saved choice and price, and Start builds a slot
 * per roster entry and wires up slots and buttons. Slot events lead to ChangeUI, which shows and
 * saves the choice, and to SetSelectedSlot, which moves the border and shows or hides the unlock
 * buttons. Both the coin button and the rewarded ad end in Open, which unlocks the character of
 * the selected slot.
 */
#include "game/progression/ChibiSelector.h"

#include <limits>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/progression/ChibiSlot.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/GameMenu.h"
#include "game/progression/RunnerCrowd.h"

namespace game {
namespace {

// The first unlock costs 1000 coins, and each one paid for with coins raises the price by 200:
// 1000, 1200, 1400.
constexpr int kFirstPrice = 1000;
constexpr int kPriceStep = 200;
constexpr float kBorderPulseScale = 1.05f;
constexpr float kBorderPulseSeconds = 0.5f;

}  // namespace

void ChibiSelector::Awake() {
    ChibiTable* table = chibiTable.Get();
    if (!table || table->chibiDatas.empty()) {
        engine::Log::Error("The character selector has no roster.");
        return;
    }
    const int count = static_cast<int>(table->chibiDatas.size());
    index = engine::SaveStore::LoadInt(KeyStore::SelectedChibiKey, 0);
    if (index < 0 || index >= count) {
        // The roster was shortened since the save: start from the first character.
        engine::Log::Error("The saved selectedChibi {0} is not in the roster of {1}; the first character is selected.",
                           index, count);
        index = 0;
    }
    // Prices only rise from the first one; a lower saved price (a negative one would pay the
    // player for a character) counts as missing.
    cost = engine::SaveStore::LoadIntInRange(KeyStore::ChibiOpenKey, kFirstPrice, kFirstPrice,
                                             std::numeric_limits<int>::max());
    ShowCost();
    // Points into the roster's vector, so the vector must not grow or shrink while the selector is
    // in use, or this pointer would dangle.
    selectedChibi = &table->chibiDatas[static_cast<size_t>(index)];
    // Also writes the index back to the save, so an index corrected above replaces the bad one.
    ChangeUI(*selectedChibi);
}

void ChibiSelector::Start() {
    ChibiTable* table = chibiTable.Get();
    engine::GameObject* slotTemplate = chibiSlot.Get();
    if (!table || !slotTemplate) return;
    // The slots show this scene's flags whichever of the crowd and the selector starts first.
    table->LoadData();
    for (ChibiData& data : table->chibiDatas) {
        engine::GameObject& copy = engine::Instantiate(*slotTemplate, content.Get());
        copy.SetName(data.Name);  // one findable slot per character
        ChibiSlot* slot = copy.GetComponent<ChibiSlot>();
        // A template without a ChibiSlot still leaves its named copy under the content, but that
        // copy gets no data and no events.
        if (!slot) continue;
        slot->SetLock(!data.isUnlocked);
        slot->SetChibiSlot(data);
        // The two events do separate jobs: this one changes the chosen character and its pictures,
        // the next one moves the border and sets the unlock buttons.
        slot->OnChibiChanged.Subscribe([this](ChibiData& changed) { ChangeUI(changed); });
        slot->OnChibiSelected.Subscribe([this](ChibiSlot& selected) { SetSelectedSlot(selected); });
    }
    if (engine::Button* open = OpenButton.Get()) open->AddListener([this] { OpenChibiButtonOnCliked(); });
    if (engine::Button* ad = ADButton.Get()) ad->AddListener([this] { ADButtonOnClicked(); });
}

void ChibiSelector::ADButtonOnClicked() {
    // The callback may run after this selector is gone, so it holds a Ref and checks it instead of
    // capturing this. The ad route touches neither the coins nor the price.
    engine::Ref<ChibiSelector> self = this;
    GameMenu* menu = GameMenu::Find();
    if (!menu) return;
    menu->ShowRewardedAd([self] {
        if (ChibiSelector* selector = self.Get()) selector->Open();
    });
}

void ChibiSelector::ChangeUI(ChibiData& chibiData) {
    if (engine::Image* image = upgradeImage.Get()) image->sprite = chibiData.Sprite;
    if (engine::Image* image = selectorImage.Get()) image->sprite = chibiData.Sprite;
    if (engine::Image* image = illustrationButtonImage.Get()) image->sprite = chibiData.Illustration;
    selectedChibi = &chibiData;
    if (GameMenu* menu = GameMenu::Find()) menu->SetBonusChibiImage(chibiData.Sprite.Get());
    const ChibiTable* table = chibiTable.Get();
    if (!table) return;
    for (size_t i = 0; i < table->chibiDatas.size(); ++i) {
        // Compared by address, so chibiData must be the roster's own element and not a copy. For a
        // copy no entry matches, and the previous index stays and is saved again.
        if (&table->chibiDatas[i] == &chibiData) {
            index = static_cast<int>(i);
            break;
        }
    }
    engine::SaveStore::SaveInt(KeyStore::SelectedChibiKey, index);
}

ChibiSlot* ChibiSelector::SelectedSlot() const { return selectedSlot.Get(); }

engine::Sprite* ChibiSelector::GetIllustration() const {
    // Null until Awake has picked a character, which it does not do when the roster is missing or
    // empty.
    return selectedChibi ? selectedChibi->Illustration.Get() : nullptr;
}

void ChibiSelector::SetSelectedSlot(ChibiSlot& slot) {
    selectedSlot = &slot;
    if (engine::Transform* border = selectedBorder.Get()) {
        // One border serves all slots: it is moved under the chosen slot and put at that slot's
        // origin.
        border->SetParent(&slot.GetTransform(), false);
        border->SetLocalPosition(engine::Vector3(0, 0, 0));
        border->GetGameObject().SetActive(true);
    }
    ShowUnlockButtons(slot.IsLocked());
    // The old pulse has to end before a new one starts, or two scale tweens would drive the same
    // border. Its OnKill puts the scale back to 1, so the new pulse does not start from a
    // half-grown size.
    if (engine::Transform* border = selectedBorder.Get()) engine::Tweens::Kill(*border);
    SetBorderAnimation();
}

void ChibiSelector::SetBorderAnimation() {
    engine::Transform* border = selectedBorder.Get();
    if (!border) return;
    // The kill callback can outlive the border, so it goes through a Ref and does nothing once the
    // border is gone.
    engine::Ref<engine::Transform> target = border;
    engine::Tweens::Scale(*border, kBorderPulseScale, kBorderPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnKill([target] {
            if (engine::Transform* t = target.Get()) t->SetLocalScale(engine::Vector3(1, 1, 1));
        });
}

void ChibiSelector::OpenChibiButtonOnCliked() {
    GameManager& game = GameManager::Instance();
    // Having exactly the price is enough. With 1500 coins and a price of 1000, 500 coins remain
    // and the next price is 1200.
    if (game.Coin < cost) {
        if (GameMenu* menu = GameMenu::Find()) menu->ShowNotifyMessage("Not enough coin");
        return;
    }
    game.Coin -= cost;
    // Saved at once: a restart before the next coin write would otherwise give the price back.
    engine::SaveStore::SaveInt(KeyStore::CoinKey, game.Coin);
    if (GameMenu* menu = GameMenu::Find()) menu->MainSceneUIUpdate();
    Open();
    // Raised only after the current price has been taken. The saturating add holds the price at
    // the integer limit, where a plain sum would overflow.
    cost = engine::SaturatingAdd(cost, kPriceStep);
    engine::SaveStore::SaveInt(KeyStore::ChibiOpenKey, cost);
    ShowCost();
}

// Shared last step of both unlock routes; it does not check payment, so callers must have settled
// that first. It works on the selected slot, not on selectedChibi, and does nothing if there is no
// slot or the slot has no character.
void ChibiSelector::Open() {
    ChibiSlot* slot = selectedSlot.Get();
    ChibiData* chibi = slot ? slot->GetChibiData() : nullptr;
    if (!chibi) return;
    chibi->isUnlocked = true;
    // Saved under the character's name, the key its unlock flag is restored from when the roster
    // is loaded.
    engine::SaveStore::SaveBool(chibi->Name, true);
    slot->SetLock(false);
    ShowUnlockButtons(false);
    // The unlocked character also becomes the saved choice, and the crowd, if there is one,
    // switches to its sprite straight away.
    ChangeUI(*chibi);
    if (RunnerCrowd* crowd = RunnerCrowd::Find()) crowd->ChangeRunner(chibi->Sprite.Get(), true);
}

// The two buttons appear and disappear together, shown for a locked slot and hidden once it is
// unlocked.
void ChibiSelector::ShowUnlockButtons(bool show) const {
    if (engine::Button* open = OpenButton.Get()) open->GetGameObject().SetActive(show);
    if (engine::Button* ad = ADButton.Get()) ad->GetGameObject().SetActive(show);
}

void ChibiSelector::ShowCost() const {
    if (engine::Text* text = costTxt.Get()) text->text = std::to_string(cost);
}

void ChibiSelector::Reflect(engine::TypeBuilder<ChibiSelector>& type) {
    type.Field("chibiTable", &ChibiSelector::chibiTable)
        .Field("content", &ChibiSelector::content)
        .Field("chibiSlot", &ChibiSelector::chibiSlot)
        .Field("upgradeImage", &ChibiSelector::upgradeImage)
        .Field("selectorImage", &ChibiSelector::selectorImage)
        .Field("illustrationButtonImage", &ChibiSelector::illustrationButtonImage)
        .Field("selectedBorder", &ChibiSelector::selectedBorder)
        .Field("OpenButton", &ChibiSelector::OpenButton)
        .Field("ADButton", &ChibiSelector::ADButton)
        .Field("costTxt", &ChibiSelector::costTxt)
        .Property("index", &ChibiSelector::Index)
        .Property("cost", &ChibiSelector::Cost)
        .Operation("OpenChibiButtonOnCliked", &ChibiSelector::OpenChibiButtonOnCliked)
        .Operation("ADButtonOnClicked", &ChibiSelector::ADButtonOnClicked)
        .Operation("Open", &ChibiSelector::Open);
}

}  // namespace game
