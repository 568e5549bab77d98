#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

namespace game {

class Slot_CardData;

// The collection gallery: one page per life-game tribe, showing the tribe and its jobs.
// Every showing starts at page 0; previous and next stop at the ends.
class Collection : public engine::Component {
public:
    // Redraws the page: each row shows the page's tribe while the row's place (row + page x
    // rows) is below the card table's card count, and is hidden otherwise.
    void UpdateUI();
    // One page on or back; nothing at the last or the first page.
    void NextPage();
    void PrePage();
    int GetIndex() const { return index; }
    int GetMaxIndex() const { return MaxIndex; }

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<Collection>& type);

    engine::Ref<engine::Button> prevButton;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<engine::Button> BackButton;

private:
    std::vector<engine::Ref<Slot_CardData>> slots;
    int index = 0;
    int MaxIndex = 0;
};

}  // namespace game
