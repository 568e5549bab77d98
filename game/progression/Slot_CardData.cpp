/*
 * Fills one row of the collection from the life game's tribe table and progress flags, pushing
 * pictures, icons and lock states into the row's slots. It only reads the manager, so calling it
 * again after an unlock brings the row up to date.
 */
#include "game/progression/Slot_CardData.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/Slot.h"
#include "game/progression/TribeData.h"

namespace game {

void Slot_CardData::UpdateUI(int index) {
    const LifeGameDataManager* lifeGame = LifeGameDataManager::Instance();
    const TribeData* tribe = lifeGame ? lifeGame->Tribe(index) : nullptr;
    // Without a manager, or with an index outside the table, the row stays as it was. Past this
    // point index is not negative, which the cast to size_t below relies on.
    if (!tribe) return;
    if (engine::Text* title = stageText.Get()) title->text = tribe->tribeName;

    if (Slot* tribeSlot = slots.empty() ? nullptr : slots[0].Get()) {
        tribeSlot->tribeIdx = index;
        tribeSlot->jobIdx = -1;
        tribeSlot->SetPicture(tribe->tribeImage.Get());
        tribeSlot->SetJobIcon(tribe->tribeIcon.Get());
        tribeSlot->isJobUnlocked = lifeGame->CheckJobCompleted(index) >= 1;
        if (tribeSlot->isJobUnlocked) {
            tribeSlot->UnLockSlot();
        } else {
            tribeSlot->LockTribeSlot();
        }
    }

    static const std::vector<bool> kNoProgress;
    const auto& progress = lifeGame->processDatas;
    const std::vector<bool>& complete =
        static_cast<size_t>(index) < progress.size() ? progress[static_cast<size_t>(index)].jobComplete : kNoProgress;
    // Slot j shows job j - 1: with 3 jobs and 6 slots, j runs from 1 to 3 and slots 4 and 5 are
    // left alone.
    for (size_t j = 1; j <= tribe->jobs.size() && j < slots.size(); ++j) {
        Slot* slot = slots[j].Get();
        if (!slot) continue;
        const Job& job = tribe->jobs[j - 1];
        slot->tribeIdx = index;
        slot->jobIdx = static_cast<int>(j - 1);
        slot->SetPicture(job.jobImage.Get());
        slot->SetJobIcon(job.jobIcon.Get());
        // Jobs past the end of a short progress list count as not complete.
        slot->isJobUnlocked = j - 1 < complete.size() && complete[j - 1];
        if (slot->isJobUnlocked) {
            slot->UnLockSlot();
        } else {
            slot->LockSlot();
        }
    }
}

void Slot_CardData::Reflect(engine::TypeBuilder<Slot_CardData>& type) {
    type.Field("stageText", &Slot_CardData::stageText).Field("slots", &Slot_CardData::slots);
}

}  // namespace game
