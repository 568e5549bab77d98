/*
 * Shows the GameManager's TempCoin as "+N", polling it every frame.
 */
#include "game/ui/TempCoinText.h"

#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

// Writes without comparing, so the authored text is replaced even before the count first changes.
void TempCoinText::Start() { Show(GameManager::Instance().TempCoin); }

void TempCoinText::Update() {
    const int coins = GameManager::Instance().TempCoin;
    // Rebuilds the string only when the number differs from the one last shown.
    if (coins != shown_) Show(coins);
}

void TempCoinText::Show(int coins) {
    shown_ = coins;
    if (engine::Text* text = label.Get()) text->text = "+" + std::to_string(coins);
}

void TempCoinText::Reflect(engine::TypeBuilder<TempCoinText>& type) { type.Field("label", &TempCoinText::label); }

}  // namespace game
