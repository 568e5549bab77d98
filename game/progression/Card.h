#pragma once

#include "engine/assets/Sprite.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Ref.h"

namespace game {

// One grade of a card: its illustration and whether the player owns it. The sprite's name
// is the grade's save key.
struct Card {
    engine::Ref<engine::Sprite> Sprite;
    bool isUnLocked = false;

    static void Reflect(engine::TypeBuilder<Card>& type) {
        type.Field("Sprite", &Card::Sprite).RuntimeField("isUnLocked", &Card::isUnLocked);
    }
};

}  // namespace game
