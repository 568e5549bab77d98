#pragma once

#include <vector>

#include "game/progression/Card.h"
#include "game/progression/CardGrade.h"

namespace game {

// The card of one stage: one Card per grade, in CardGrade order.
struct CardData {
    std::vector<Card> Grades;

    // The illustration of `grade`; null when the list has no such grade.
    engine::Ref<engine::Sprite> GetCardSprite(CardGrade grade) const {
        const auto index = static_cast<size_t>(grade);
        return index < Grades.size() ? Grades[index].Sprite : engine::Ref<engine::Sprite>();
    }

    static void Reflect(engine::TypeBuilder<CardData>& type) { type.Field("Grades", &CardData::Grades); }
};

}  // namespace game
