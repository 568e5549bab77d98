#include "game/core/GameManager.h"

#include <algorithm>

#include "engine/assets/Material.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/CameraController.h"
#include "game/core/KeyStore.h"
#include "game/crowd/ChibiTweener.h"
#include "game/progression/CardTable.h"
#include "game/ui/RewardAnimation.h"
#include "game/ui/UIManager.h"

// The GameManager operations that reach the modules above the run's state: the crowd's
// running bounce, the card table and the coin counter of the menu, with the registration of
// the fields that refer to them. They sit here, at the top of the game, so that the shared
// run state every module reads includes none of those modules.

namespace game {
namespace {

constexpr float kRunSpeed = 8.0f;

}  // namespace

void GameManager::Start() {
    UIManager::Instance().CoinTextUpdate();
    if (CardTable* table = cardTable.Get()) table->LoadData();
}

void GameManager::GameStart() {
    State = true;
    if (ChibiTweener* tweener = chibiTweener.Get()) tweener->StartRunningAnimation();
    if (engine::GameObject* menu = mainMenu.Get()) menu->SetActive(false);
    Speed = kRunSpeed;
}

void GameManager::GetCoin() {
    Coin = engine::SaturatingAdd(Coin, TempCoin);
    engine::SaveStore::SaveInt(KeyStore::CoinKey, Coin);
    // The counter the paid coins fly to shows the new total.
    UIManager::Instance().CoinTextUpdate();
    if (TempCoin > 0) RewardAnimation::CountCoinsInScene();
}

int GameManager::GetCardDataCount() const {
    const CardTable* table = cardTable.Get();
    return table ? static_cast<int>(table->cardList.size()) : 0;
}

const CardData& GameManager::GetCardData(int _index) const {
    const CardTable* table = cardTable.Get();
    static const CardData kNoCard;
    if (!table || table->cardList.empty()) return kNoCard;
    const int last = static_cast<int>(table->cardList.size()) - 1;
    return table->cardList[static_cast<size_t>(std::clamp(_index, 0, last))];
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& type) {
    type.Field("canvas", &GameManager::canvas)
        .Field("cameraController", &GameManager::cameraController)
        .Field("chibiTweener", &GameManager::chibiTweener)
        .Field("mainMenu", &GameManager::mainMenu)
        .Field("Road", &GameManager::Road)
        .Field("skyBoxes", &GameManager::skyBoxes)
        .Field("cardTable", &GameManager::cardTable)
        .RuntimeField("Coin", &GameManager::Coin)
        .RuntimeField("TempCoin", &GameManager::TempCoin)
        .RuntimeField("IncomeUpgradeCount", &GameManager::IncomeUpgradeCount)
        .RuntimeField("Stage", &GameManager::Stage)
        .RuntimeField("WallCount", &GameManager::WallCount)
        .RuntimeField("Speed", &GameManager::Speed)
        .RuntimeField("State", &GameManager::State)
        .RuntimeField("Finish", &GameManager::Finish)
        .RuntimeField("isConnected", &GameManager::isConnected)
        .Operation("GameStart", &GameManager::GameStart)
        .Operation("ReStart", &GameManager::ReStart)
        .Operation("FinishView", &GameManager::FinishView)
        .Operation("GetCoin", &GameManager::GetCoin)
        .Operation("UpgradeIncome", &GameManager::UpgradeIncome);
}

}  // namespace game
