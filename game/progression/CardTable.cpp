/*
 * Ownership is derived from which save keys exist, whatever value they hold; a grade without a
 * sprite has no key and stays locked.
 */
#include "game/progression/CardTable.h"

#include "engine/save/SaveStore.h"

namespace game {

void CardTable::LoadData() {
    for (CardData& card : cardList) {
        for (Card& grade : card.Grades) {
            const engine::Sprite* sprite = grade.Sprite.Get();
            grade.isUnLocked = sprite != nullptr && engine::SaveStore::KeyExists(sprite->GetName());
        }
    }
}

void CardTable::Reflect(engine::TypeBuilder<CardTable>& type) { type.Field("cardList", &CardTable::cardList); }

}  // namespace game
