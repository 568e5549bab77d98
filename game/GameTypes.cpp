/*
 * Binds the game's component and table classes to the text names by which scenes, templates,
 * tables and scenario scripts refer to them. The work is one pass of independent template calls:
 * no call uses the result of another, and what they leave behind lives in the engine's registry
 * rather than here. The fuzz harness shows the order of use, with the engine started first, then
 * this registration, then the script checks that rely on it. Because a class must be declared
 * before it can be a template argument, this file includes the header of each class it registers
 * and so depends on modules across the whole game.
 */
#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/audio/MenuMusic.h"
#include "game/audio/RunMusic.h"
#include "game/core/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/SaveFailureNotice.h"
#include "game/crowd/Chibi.h"
#include "game/crowd/ChibiManager.h"
#include "game/crowd/ChibiTweener.h"
#include "game/crowd/EnemyManager.h"
#include "game/crowd/HitBurst.h"
#include "game/crowd/RunFeedback.h"
#include "game/crowd/RunnerController.h"
#include "game/formations/ChibiBoxFormation.h"
#include "game/formations/ChibiFormation.h"
#include "game/formations/HexagonFormation.h"
#include "game/formations/RoadMeshCreator.h"
#include "game/loading/LoadingSceneController.h"
#include "game/loading/SceneLoader.h"
#include "game/progression/CardTable.h"
#include "game/progression/ChibiSelector.h"
#include "game/progression/ChibiSlot.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/Collection.h"
#include "game/progression/LifeGameDataManager.h"
#include "game/progression/Slot.h"
#include "game/progression/Slot_CardData.h"
#include "game/progression/TribeData.h"
#include "game/services/ADMob.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GDPR.h"
#include "game/services/InternetConnectionChecker.h"
#include "game/services/StoreReview.h"
#include "game/track/Coin.h"
#include "game/track/CoinManager.h"
#include "game/track/CoinSparkle.h"
#include "game/track/CoinSpin.h"
#include "game/track/CurrentStageProcessPanel.h"
#include "game/track/FinishWallManager.h"
#include "game/track/Gate.h"
#include "game/track/GateManager.h"
#include "game/track/RoadScenery.h"
#include "game/track/TrackManager.h"
#include "game/track/obstacles/AroundSawBlade.h"
#include "game/track/obstacles/Cactus.h"
#include "game/track/obstacles/CactusWithJumpPad.h"
#include "game/track/obstacles/Hammer.h"
#include "game/track/obstacles/HorizontalSawBlade.h"
#include "game/track/obstacles/Knife.h"
#include "game/track/obstacles/Spine.h"
#include "game/ui/ConsentControls.h"
#include "game/ui/CountUpText.h"
#include "game/ui/CounterVisibility.h"
#include "game/ui/FPSText.h"
#include "game/ui/FirstRunTutorial.h"
#include "game/ui/FollowWorldTarget.h"
#include "game/ui/MuteButton.h"
#include "game/ui/RewardAnimation.h"
#include "game/ui/SteerHint.h"
#include "game/ui/TapGuard.h"
#include "game/ui/TempCoinText.h"
#include "game/ui/UIManager.h"
#include "game/ui/attentionToTarget.h"
#include "game/ui/tweeners/PulsingTweener.h"
#include "game/ui/tweeners/RotationTweener.h"
#include "services/overlay/ServiceOverlay.h"

namespace game {

// The compiler does not compare a text with its class, so a misspelled name still builds. Renaming
// a class leaves its text as it was, while changing the text cuts off content that uses the old
// one. A new component needs both its include and an Add here. The texts carry no namespace:
// services::ServiceOverlay is entered as plain ServiceOverlay, so a game class of that name would
// need another text.
void RegisterGameTypes() {
    using engine::TypeRegistry;
    // Core
    TypeRegistry::Add<GameManager>("GameManager");
    // The type's text starts with a capital, while the GameManager field that refers to such an
    // object is "cameraController"; the two are separate names.
    TypeRegistry::Add<CameraController>("CameraController");
    // Its shown flag is static, so several instances in a scene still share one notice per
    // process.
    TypeRegistry::Add<SaveFailureNotice>("SaveFailureNotice");
    // Crowd
    TypeRegistry::Add<ChibiManager>("ChibiManager");
    TypeRegistry::Add<Chibi>("Chibi");
    TypeRegistry::Add<HitBurst>("HitBurst");
    TypeRegistry::Add<RunFeedback>("RunFeedback");
    // GameManager::GameStart reaches this component through its chibiTweener reference and skips
    // the running bounce when that reference is empty.
    TypeRegistry::Add<ChibiTweener>("ChibiTweener");
    TypeRegistry::Add<RunnerController>("RunnerController");
    TypeRegistry::Add<EnemyManager>("EnemyManager");
    // Formations
    TypeRegistry::Add<ChibiBoxFormation>("ChibiBoxFormation");
    TypeRegistry::Add<HexagonFormation>("HexagonFormation");
    TypeRegistry::Add<ChibiFormation>("ChibiFormation");
    // Track
    TypeRegistry::Add<RoadMeshCreator>("RoadMeshCreator");
    TypeRegistry::Add<TrackManager>("TrackManager");
    TypeRegistry::Add<Gate>("Gate");
    TypeRegistry::Add<GateManager>("GateManager");
    TypeRegistry::Add<FinishWallManager>("FinishWallManager");
    TypeRegistry::Add<CoinManager>("CoinManager");
    TypeRegistry::Add<CurrentStageProcessPanel>("CurrentStageProcessPanel");
    // This is the component type; the "Coin" that GameManager reflects is an int field holding the
    // player's total, so the same text means different things as a type and as a field.
    TypeRegistry::Add<Coin>("Coin");
    TypeRegistry::Add<CoinSpin>("CoinSpin");
    TypeRegistry::Add<CoinSparkle>("CoinSparkle");
    TypeRegistry::Add<RoadScenery>("RoadScenery");
    // Obstacles
    TypeRegistry::Add<AroundSawBlade>("AroundSawBlade");
    TypeRegistry::Add<Cactus>("Cactus");
    TypeRegistry::Add<CactusWithJumpPad>("CactusWithJumpPad");
    TypeRegistry::Add<Hammer>("Hammer");
    TypeRegistry::Add<HorizontalSawBlade>("HorizontalSawBlade");
    TypeRegistry::Add<Knife>("Knife");
    TypeRegistry::Add<Spine>("Spine");
    // Progression tables
    TypeRegistry::Add<ChibiTable>("ChibiTable");
    // GameManager::Start calls LoadData on the table its cardTable field refers to, and its card
    // lookups clamp into that table: with 5 cards, index 9 gives the card at 4.
    TypeRegistry::Add<CardTable>("CardTable");
    TypeRegistry::Add<TribeData>("TribeData");
    TypeRegistry::Add<LifeGameDataManager>("LifeGameDataManager");
    // Progression screens
    TypeRegistry::Add<ChibiSlot>("ChibiSlot");
    TypeRegistry::Add<ChibiSelector>("ChibiSelector");
    TypeRegistry::Add<Collection>("Collection");
    // The underscore belongs to the name, and Slot below is a separate entry, not a short form of
    // this one.
    TypeRegistry::Add<Slot_CardData>("Slot_CardData");
    TypeRegistry::Add<Slot>("Slot");
    // Interface and services
    TypeRegistry::Add<UIManager>("UIManager");
    TypeRegistry::Add<TempCoinText>("TempCoinText");
    // Interface effects
    TypeRegistry::Add<RewardAnimation>("RewardAnimation");
    TypeRegistry::Add<PulsingTweener>("PulsingTweener");
    TypeRegistry::Add<RotationTweener>("RotationTweener");
    // The one name here with a small first letter; it follows the class's own spelling.
    TypeRegistry::Add<attentionToTarget>("attentionToTarget");
    TypeRegistry::Add<FPSText>("FPSText");
    TypeRegistry::Add<CountUpText>("CountUpText");
    TypeRegistry::Add<CounterVisibility>("CounterVisibility");
    TypeRegistry::Add<FollowWorldTarget>("FollowWorldTarget");
    TypeRegistry::Add<FirstRunTutorial>("FirstRunTutorial");
    TypeRegistry::Add<TapGuard>("TapGuard");
    TypeRegistry::Add<SteerHint>("SteerHint");
    TypeRegistry::Add<ConsentControls>("ConsentControls");
    // Sound
    TypeRegistry::Add<MenuMusic>("MenuMusic");
    // Follows GameManager's State by itself each frame, so its Reflect offers just the loop name
    // and no reference to set.
    TypeRegistry::Add<RunMusic>("RunMusic");
    TypeRegistry::Add<MuteButton>("MuteButton");
    // The group headings are for readers only; a type's place under one has no effect on its
    // registration.
    TypeRegistry::Add<ADMob>("ADMob");
    // Loading
    TypeRegistry::Add<LoadingSceneController>("LoadingSceneController");
    TypeRegistry::Add<SceneLoader>("SceneLoader");
    TypeRegistry::Add<InternetConnectionChecker>("InternetConnectionChecker");
    TypeRegistry::Add<GDPR>("GDPR");
    TypeRegistry::Add<FirebaseManager>("FirebaseManager");
    TypeRegistry::Add<StoreReview>("StoreReview");
    // The stand-in SDKs' overlay, copied from its template by the app
    TypeRegistry::Add<services::ServiceOverlay>("ServiceOverlay");
}

}  // namespace game
