/*
 * A character named "Cat" uses the keys "Cat" and "CatisClear". Each call overwrites the flags in
 * memory, so an unlock must be saved before the next call.
 */
#include "game/progression/ChibiTable.h"

#include "engine/save/SaveStore.h"

namespace game {

void ChibiTable::LoadData() {
    for (size_t i = 0; i < chibiDatas.size(); ++i) {
        ChibiData& data = chibiDatas[i];
        const bool first = i == 0;
        data.isUnlocked = first || engine::SaveStore::KeyExists(data.Name);
        data.isClear = first || engine::SaveStore::KeyExists(data.Name + "isClear");
    }
}

void ChibiTable::Reflect(engine::TypeBuilder<ChibiTable>& type) { type.Field("chibiDatas", &ChibiTable::chibiDatas); }

}  // namespace game
