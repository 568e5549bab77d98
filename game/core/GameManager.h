#pragma once

#include <array>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/Singleton.h"

namespace engine {
class Canvas;
class Material;
class GameObject;
}  // namespace engine

namespace game {

class CameraController;
struct CardData;
class CardTable;
class ChibiTweener;

// The run state and the player's economy of the game scene: coins, income level, stage,
// the flags of the current run and the road's scroll speed. Moves the road while a run is
// on and the device is online, starts runs, pays out the run's coins and restarts by
// reloading the scene, which rebuilds everything from saved progress. The operations that
// reach the crowd, the card table and the menu, and the field registration, are defined in
// game/GameManagerRun.cpp, above the modules they reach.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr int kPriceSteps = 27;
    // The highest income count the game reaches: coins buy up to 26, and the rewarded ad
    // passes the last price step once. A saved count outside 0..this counts as missing.
    static constexpr int kMaxIncomeUpgradeCount = kPriceSteps;

    // Begins a run: road scrolling at 8 units/s, crowd bouncing, main menu hidden.
    void GameStart();
    // Kills every tween and reloads the "Game" scene at the end of this frame.
    void ReStart();
    // The crowd crossed the finish line: speed 15 and the camera's finish view.
    void FinishView();
    // Adds the run's coins (TempCoin) to Coin, held at the int range's top, and saves "coin".
    void GetCoin();
    // One income level more (held at the int range's top), saved under "incomeUpgrade".
    void UpgradeIncome();
    int GetCardDataCount() const;
    // The card record at `_index`, clamped into the table; an empty record when there is
    // no table or it is empty.
    const CardData& GetCardData(int _index) const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<GameManager>& type);

    // Editor references.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<CameraController> cameraController;
    engine::Ref<ChibiTweener> chibiTweener;
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::Transform> Road;
    std::vector<engine::Ref<engine::Material>> skyBoxes;
    engine::Ref<CardTable> cardTable;

    // Shared run state and economy.
    int Coin = 0;
    int TempCoin = 0;
    int IncomeUpgradeCount = 0;
    int Stage = 0;
    int WallCount = 0;
    float Speed = 0.0f;
    bool State = false;
    bool Finish = false;
    bool isConnected = false;

    std::array<int, kPriceSteps> TeamSizeUpgradeCost{};
    std::array<int, kPriceSteps> incomeUpgradeCost{};

    GameManager();

private:
    // 0 with 80 %, 1 with 10 %, 2 with 10 % (unused by the game's flows).
    int GetRandomIndexBasedOnProbability() const;
    // Makes one of skyBoxes the sky by the same odds (unused by the game's flows).
    void ChangeSkyBox();
    void OpenCanvas();
};

}  // namespace game
