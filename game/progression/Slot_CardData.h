#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace game {

class Slot;

// One row of the collection: a tribe and its jobs. Slot 0 is the tribe, slots 1..n its
// jobs; the row needs one more slot than the tribe with the most jobs.
class Slot_CardData : public engine::Component {
public:
    // Fills the row with tribe `index`: its name, the tribe slot (unlocked once any job is
    // complete, never offered for an ad) and one slot per job (unlocked once complete, else
    // offered for an ad). Slots past the tribe's jobs keep what they showed.
    void UpdateUI(int index);

    static void Reflect(engine::TypeBuilder<Slot_CardData>& type);

    engine::Ref<engine::Text> stageText;
    std::vector<engine::Ref<Slot>> slots;
};

}  // namespace game
