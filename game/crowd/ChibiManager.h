#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/core/ObservableProperty.h"
#include "game/core/Singleton.h"
#include "game/progression/CardData.h"
#include "game/progression/ChibiData.h"
#include "game/progression/RunnerCrowd.h"

namespace engine {
class BoxCollider;
class GameObject;
class ParticleSystem;
class Slider;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChibiTable;
class EnemyManager;

// The player's crowd: the live runner count, the runners themselves, their spiral layout
// that never leaves the road, sideways steering from the pointer, the pull into an enemy
// crowd during a fight, the reactions to gates, enemy zones and the finish met by the
// crowd's own trigger volume, and the two endings when the count reaches zero.
class ChibiManager : public Singleton<ChibiManager>, public RunnerCrowd {
public:
    // The highest team size the game reaches: coins buy up to 27, and the rewarded ad
    // passes the last price step once. A saved size outside 1..this counts as missing.
    static constexpr int kMaxTeamSize = 28;

    ChibiManager();

    // The runners laid out by FormatChibi, in creation order.
    const std::vector<engine::Ref<engine::GameObject>>& ActivatedChibis() const;
    // Takes a killed runner off the layout list (it keeps no spot in the next layout).
    void RemoveActivatedChibi(const engine::GameObject& runner);
    // Makes later runners wear `selectedSprite` and adds one such runner (no re-layout).
    void InitChibi(engine::Sprite* selectedSprite);
    // Sets the crowd to `value` runners (at most kMaxCrowd), creating or removing runners
    // and laying them out; at 0 or below the run ends.
    void CreateChibi(int value);
    // One team-size level more (held at the int range's top), saved under "tesmSize"; tops
    // the crowd up to TeamSize runners (at most kMaxCrowd), who join the layout. Each scene
    // load's first frame tops the crowd up to TeamSize in the same way.
    void UpgradeChibiTeamSize();
    // Tops the crowd up to TeamSize runners (at most kMaxCrowd), who join the layout; once
    // a scene, on the first frame. Runners added after it come on top of the team.
    void StartWithTeamSize();
    // Lays the listed runners out again on the spiral.
    void FormatChibi();
    // Subscriber of ChibiCount: refreshes the counter and decides the endings.
    void CountUpdate();
    // A runner left for a jump pad / landed again; the last landing re-forms the crowd.
    void JumpingStart();
    void JumpingFinish();
    // Dresses every runner, and the runner template, in `chibiSprite`; with an animation
    // the crowd gives a short punch.
    void ChangeRunner(engine::Sprite* chibiSprite, bool withAnimation) override;
    // Starts the grade-up of the current stage's card, paid for with runners (20, 40, 250),
    // ending in the card's presentation, the premium offer or a run without a card. Does
    // nothing while no run is on.
    void CardAnimation();
    // Starts the life-game card's grade-up (15 runners): the won card, the premium offer or
    // a run without a card. Only the first call of a run acts.
    void LifeGameCardAnimation();
    // Presents the won card and then opens the completion panel with it; runs once per
    // scene. From the first call on, count changes end nothing any more.
    void NextChibiAnimation();
    // The sprite the finish card shows now; null without a card.
    engine::Sprite* GetCardSprite() const;
    // The finish card's scene object; null when the scene has none.
    engine::GameObject* GetCard() const override;
    // The character the current stages unlock.
    const ChibiData& GetStageChibi() const { return chibiData; }
    int ChibiCountValue() const { return ChibiCount.Value(); }
    int ActivatedCount() const { return static_cast<int>(ActivatedChibis().size()); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;
    void OnTriggerExit(engine::BoxCollider& other) override;

    static void Reflect(engine::TypeBuilder<ChibiManager>& type);

    ObservableProperty<int> ChibiCount;
    // Editor references and tuning.
    engine::Ref<ChibiTable> chibiTable;
    engine::Ref<engine::GameObject> chibiPrefab;
    engine::Ref<engine::Transform> chibiParent;
    engine::Ref<engine::Text> CounterTxt;
    float swipeSensitivity = 1.0f;
    float DistanceFactor = 0.5f;  // 0..2: spiral spacing
    // 0..2: spiral angle step, radians per runner. 1.7366 is 2pi/(2 + golden ratio), which
    // packs the spiral as evenly as the golden angle does while staying in range.
    float Radius = 1.7366f;
    int TeamSize = 1;
    // "Card"
    engine::Ref<engine::Transform> card;
    engine::Ref<engine::ParticleSystem> landing;
    engine::Ref<engine::ParticleSystem> upgrade;
    engine::Ref<engine::Slider> gradeSlider;
    engine::Ref<engine::Text> gradeTxt;

    // Run-time state.
    ChibiData chibiData;
    engine::Ref<EnemyManager> enemyManager;
    engine::Sequence chibiPunchScale;
    engine::Sequence nextChibiSequence;
    // The stage card being graded up, read when CardAnimation starts.
    CardData stageCard;
    // Id of CountUpdate's subscription to ChibiCount, so the card's presentation can end it.
    int countUpdateSubscription = 0;
    bool Attack = false;
    int JumpingChibi = 0;
    engine::Ref<engine::Transform> enemy;
    engine::Vector3 originalePos;
    engine::Vector3 initialTouchPos;
    engine::Vector3 initialPlayerPos;
    bool isTouching = false;
    float minChibiX = 0.0f;
    float maxChibiX = 0.0f;
    float positionThreshold = 2.0f;
    bool isGameOver = false;

private:
    // Takes the runners removed since the list was last read off it, in one pass that keeps
    // the order of the others. Every reader of the list calls it first, so nobody sees the
    // difference from removing each runner at once; a big crowd losing many runners a frame
    // is spared a search of the whole list per runner.
    void SettleActivatedChibis() const;

    // Settled lazily by readers, hence mutable: the list is the same to every reader.
    mutable std::vector<engine::Ref<engine::GameObject>> activatedChibis;
    mutable std::vector<engine::ObjectId> leavingChibis_;

    // One grade step of the stage card at grade `g`, and what follows when its fill is shown.
    void GradeStep(int g);
    void FinishGradeStep(int g, int cost, float fill);
    void FinishLifeGameStep(float fill);
    // The pay step of both card endings. A fill short of full ends the run without a card,
    // or offers the premium card when `premiumWhenShort`, and returns false; a full one
    // plays the upgrade, spends `cost` runners, empties the slider and returns true.
    bool PayGradeStep(float fill, int cost, bool premiumWhenShort);
    // The run ends after the finish without a card: road stopped, an interstitial asked
    // for, the completion panel without a card.
    void EndRunWithoutCard();
    // The crowd settles to its resting scale, then the premium card is offered.
    void OfferPremium();
    void SetCardSprite(engine::Sprite* sprite);
    void SaveOwnedGrade(int g) const;
    void SetGradeSliderShown(bool shown);
    void SpendRunners(int runners);
    void Steer();
    void Fight();
    void PassGate(engine::BoxCollider& gateCollider);
    void EnterEnemyZone(engine::BoxCollider& zone);
    engine::GameObject& CreateRunner();
    void HideFirstChild();
    int ChildCountOfParent() const;

    bool warnedCrowdLimit_ = false;  // the crowd-limit warning was logged
    bool teamStarted_ = false;       // StartWithTeamSize has run in this scene
    // Steering was allowed last frame (the run on and the device online).
    bool couldSteer_ = false;
};

}  // namespace game
