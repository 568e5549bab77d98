#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "game/progression/ChibiData.h"

namespace game {

// The character roster, in roster order (entry 0 is the starting character). A shared
// table asset: the crowd and the selector see the same flags.
class ChibiTable : public engine::Asset {
public:
    std::vector<ChibiData>& ChibiDatas() { return chibiDatas; }
    const std::vector<ChibiData>& ChibiDatas() const { return chibiDatas; }

    // Restores every entry's unlock and clear flags from the save store: a flag is set when
    // its key exists (the stored value is not read). Entry 0 is always unlocked and cleared.
    void LoadData();

    static void Reflect(engine::TypeBuilder<ChibiTable>& type);

    std::vector<ChibiData> chibiDatas;
};

}  // namespace game
