#pragma once

namespace game {

// Grades of a card, in increasing rarity; the value is the index in a card's grade list.
enum class CardGrade : int { Low = 0, Middle = 1, High = 2, Premium = 3 };

}  // namespace game
