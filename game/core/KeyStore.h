#pragma once

namespace game {

// Save keys of the core economy. Saved progress depends on these exact texts, including
// "tesmSize" as it is spelled.
struct KeyStore {
    static constexpr const char* TeamSizeKey = "tesmSize";
    static constexpr const char* IncomeUpgradeKey = "incomeUpgrade";
    static constexpr const char* SelectedChibiKey = "selectedChibi";
    static constexpr const char* CoinKey = "coin";
    static constexpr const char* StageKey = "stage";
    static constexpr const char* FillAmountKey = "fillAmount";
    static constexpr const char* ChibiOpenKey = "chibiOpen";
};

}  // namespace game
