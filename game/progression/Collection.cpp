/*
 * Pages through the tribes by redrawing a fixed set of row objects found once in Awake. Each
 * showing resets the page and reads the tribe count again, and every page change ends in UpdateUI.
 * Rows are reused, so each redraw must set both their content and their visibility.
 */
#include "game/progression/Collection.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/Slot_CardData.h"

namespace game {

void Collection::Awake() {
    for (Slot_CardData* row : GetGameObject().GetComponentsInChildren<Slot_CardData>(true)) slots.emplace_back(row);
    if (engine::Button* prev = prevButton.Get()) prev->AddListener([this] { PrePage(); });
    if (engine::Button* next = NextButton.Get()) next->AddListener([this] { NextPage(); });
    if (engine::Button* back = BackButton.Get()) {
        engine::Ref<engine::GameObject> panel = &GetGameObject();
        back->AddListener([panel] {
            if (engine::GameObject* p = panel.Get()) p->SetActive(false);
        });
    }
}

void Collection::OnEnable() {
    index = 0;
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    // Without a manager there are no pages: NextPage then compares 0 with -1 and stops.
    MaxIndex = lifeGame ? lifeGame->TribeCount() : 0;
    UpdateUI();
}

void Collection::NextPage() {
    if (index >= MaxIndex - 1) return;
    index += 1;
    UpdateUI();
}

void Collection::PrePage() {
    if (index <= 0) return;
    index -= 1;
    UpdateUI();
}

void Collection::UpdateUI() {
    const int rows = static_cast<int>(slots.size());
    const int cards = GameManager::Instance().GetCardDataCount();
    for (int i = 0; i < rows; ++i) {
        Slot_CardData* row = slots[static_cast<size_t>(i)].Get();
        if (!row) continue;
        // With 3 rows and 8 cards, page 2 gives the places 6, 7 and 8, so the first two rows show
        // and the third is hidden.
        if (i + index * rows < cards) {
            // The row is given the page number, not its own place, so all rows of a page draw from
            // the same tribe.
            row->UpdateUI(index);
            row->GetGameObject().SetActive(true);
        } else {
            row->GetGameObject().SetActive(false);
        }
    }
}

void Collection::Reflect(engine::TypeBuilder<Collection>& type) {
    type.Field("prevButton", &Collection::prevButton)
        .Field("NextButton", &Collection::NextButton)
        .Field("BackButton", &Collection::BackButton)
        .Property("index", &Collection::GetIndex)
        .Property("MaxIndex", &Collection::GetMaxIndex)
        .Operation("NextPage", &Collection::NextPage)
        .Operation("PrePage", &Collection::PrePage)
        .Operation("UpdateUI", &Collection::UpdateUI);
}

}  // namespace game
