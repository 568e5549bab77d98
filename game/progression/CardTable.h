#pragma once

#include <vector>

#include "engine/scene/Asset.h"
#include "game/progression/CardData.h"

namespace game {

// The collectable cards, one per stage in stage order (stage s uses entry s - 1). A shared
// table asset.
class CardTable : public engine::Asset {
public:
    std::vector<CardData>& CardList() { return cardList; }
    const std::vector<CardData>& CardList() const { return cardList; }

    // Sets every grade's isUnLocked to whether the save store has a key named after the
    // grade's sprite.
    void LoadData();

    static void Reflect(engine::TypeBuilder<CardTable>& type);

    std::vector<CardData> cardList;
};

}  // namespace game
