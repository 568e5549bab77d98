/*
 * Runs the player's crowd: steers it, fights, lays the runners out on a spiral, resizes it at
 * gates and notices when nobody is left. ChibiCount is the number the game plays with; the
 * children of chibiParent and the activatedChibis list are the runners behind it, and
 * CreateChibi() brings them towards that number. Update() either steers or fights, depending on
 * Attack, which an enemy zone sets and the end of the fight clears. Changes of the count go
 * through CountUpdate(), which shows the number and starts the losing endings. Lost runners are
 * queued by id and leave the list at its next use.
 */
#include "game/crowd/ChibiManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/audio/GameVibration.h"
#include "game/core/GameManager.h"
#include "game/core/KeyStore.h"
#include "game/crowd/Chibi.h"
#include "game/crowd/CrowdLimit.h"
#include "game/crowd/EnemyManager.h"
#include "game/crowd/RunFeedback.h"
#include "game/crowd/Swipe.h"
#include "game/formations/RoadMeshCreator.h"
#include "game/formations/Spiral.h"
#include "game/progression/ChibiTable.h"
#include "game/progression/GameMenu.h"
#include "game/services/ADMob.h"
#include "game/track/Gate.h"

namespace game {
namespace {

constexpr int kRunnerLayer = 3;
constexpr float kRunSpeed = 8.0f;
constexpr float kFightSpeed = 3.0f;
constexpr float kFightReach = 4.5f;
constexpr float kLayoutSeconds = 0.5f;

void SetFirstSpriteInSubtree(engine::GameObject& object, engine::Sprite* sprite) {
    if (auto* renderer = object.GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->sprite = sprite;
}

}  // namespace

ChibiManager::ChibiManager() : ChibiCount(0) {}

void ChibiManager::Awake() {
    TeamSize = engine::SaveStore::LoadIntInRange(KeyStore::TeamSizeKey, TeamSize, 1, kMaxTeamSize);
    isGameOver = engine::SaveStore::LoadBool("isGameOver").value_or(false);
    FormatChibi();
    originalePos = GetTransform().GetPosition();
    engine::Physics::IgnoreLayerCollision(kRunnerLayer, kRunnerLayer);
    // Subscribed before the first SetValue() below, so the counter follows the count from the
    // start. The handle is kept because NextChibiAnimation() unsubscribes once the run is decided.
    countUpdateSubscription = ChibiCount.OnValueChanged.Subscribe([this] { CountUpdate(); });
    ChibiCount.SetValue(ChildCountOfParent());
}

void ChibiManager::Start() {
    // Comes before the table is looked at, because a scene without a table leaves this method
    // early and still needs its team.
    StartWithTeamSize();
    ChibiTable* table = chibiTable.Get();
    if (!table) return;
    table->LoadData();
    const auto& roster = table->ChibiDatas();
    // The current entry is the first one not cleared yet. When all are cleared it is the first of
    // the roster, and with an empty roster chibiData keeps what it had.
    const auto next = std::find_if(roster.begin(), roster.end(), [](const ChibiData& d) { return !d.isClear; });
    if (next != roster.end()) {
        chibiData = *next;
    } else if (!roster.empty()) {
        chibiData = roster.front();
    }
}

// Just one of the two runs in a frame, so swipes do not move the crowd during a fight.
void ChibiManager::Update() {
    if (Attack) {
        Fight();
    } else {
        Steer();
    }
}

void ChibiManager::Steer() {
    const GameManager& game = GameManager::Instance();
    if (!game.State || !game.isConnected) {
        // Forgetting this while the run is stopped makes its next first frame look for a finger
        // that is already down.
        couldSteer_ = false;
        return;
    }
    engine::Transform& t = GetTransform();
    // The finger that picked the run's target, or pressed while its runner flew to the
    // crowd, steers from the first frame of the run.
    if (!couldSteer_) TakeHeldPress(t, initialTouchPos, initialPlayerPos, isTouching);
    couldSteer_ = true;
    if (!TrackSwipe(t, initialTouchPos, initialPlayerPos, isTouching)) return;
    constexpr float w = RoadMeshCreator::roadWidth;
    float x = SwipedX(initialPlayerPos.x, initialTouchPos.x, swipeSensitivity);
    // Before anything is laid out the bounds are still reset to the largest floats and
    // would hold nothing back: the crowd then keeps its centre on the road, as one runner
    // laid out at the centre does.
    const bool laidOut = minChibiX <= maxChibiX;
    // The limits hold the outermost runners, not the centre, on the road. If the edges were at -4
    // and 4 and the runners reached from -1 to 1.5, the centre could go from -3 to 2.5.
    const float low = -w - (laidOut ? minChibiX : 0.0f);
    const float high = w - (laidOut ? maxChibiX : 0.0f);
    // The lower bound wins when the two cross.
    if (x < low) {
        x = low;
    } else if (x > high) {
        x = high;
    }
    // Only x is steered; height and depth stay as they are.
    const engine::Vector3 local = t.GetLocalPosition();
    t.SetLocalPosition({x, local.y, local.z});
}

void ChibiManager::Fight() {
    engine::Transform& t = GetTransform();
    // The crowd covers a share of the remaining way each frame: 10 units from its start, a frame
    // of 0.05 seconds moves it by 0.04 of that, or 0.4. The clamp keeps a very long frame from
    // carrying it past the goal.
    const float pull = engine::Clamp01(engine::Time::DeltaTime() * 0.8f);
    const engine::Vector3 position = t.GetPosition();
    t.SetPosition(position + (originalePos - position) * pull);

    EnemyManager* enemies = enemyManager.Get();
    // Fewer than two children count as beaten, so the fight ends while one child may remain. A
    // zone without an EnemyManager ends its fight here too, on the first frame.
    if (!enemies || enemies->GetTransform().GetChildCount() < 2) {
        Attack = false;
        // Undoes the slower speed set by EnterEnemyZone().
        GameManager::Instance().Speed = kRunSpeed;
        // The fight has pulled runners off their places, and this sends them back to the spiral.
        FormatChibi();
        if (engine::Transform* zone = enemy.Get()) zone->GetGameObject().SetActive(false);
        return;
    }
    // All runners in reach head for the same enemy, the first child; when it is gone the next one
    // takes its place.
    const engine::Vector3 target = enemies->GetTransform().GetChild(0).GetPosition();
    const float step = engine::Clamp01(engine::Time::DeltaTime() * 0.5f);
    // The list is settled once, before the loop. A runner lost meanwhile is only queued, so the
    // vector does not change under the iteration; calling ActivatedChibis() again inside the loop
    // could change it.
    for (const auto& runnerRef : ActivatedChibis()) {
        engine::GameObject* runner = runnerRef.Get();
        if (!runner) continue;
        engine::Transform& r = runner->GetTransform();
        const engine::Vector3 p = r.GetPosition();
        // Runners out of reach keep their places, so only the near side of the crowd closes in.
        if (engine::Distance(p, target) >= kFightReach) continue;
        // Keeps the runner's own height, so it slides along the road even if the enemy's origin is
        // higher or lower.
        const engine::Vector3 goal{target.x, p.y, target.z};
        r.SetPosition(p + (goal - p) * step);
    }
}

// Settles first, so callers do not see runners that have already been taken out.
const std::vector<engine::Ref<engine::GameObject>>& ChibiManager::ActivatedChibis() const {
    SettleActivatedChibis();
    return activatedChibis;
}

// Only notes the id. Searching the list for each loss would cost a full pass every time, and an
// obstacle can take many runners at once.
void ChibiManager::RemoveActivatedChibi(const engine::GameObject& runner) { leavingChibis_.push_back(runner.GetId()); }

// Drops all queued runners in one pass. With the ids sorted, each runner needs a binary search
// instead of a comparison with every queued id. The remaining runners keep their order, on which
// their places depend.
void ChibiManager::SettleActivatedChibis() const {
    if (leavingChibis_.empty()) return;
    // Index and generation must both match, so a runner with the same index but another generation
    // is not taken for the lost one.
    const auto byId = [](engine::ObjectId a, engine::ObjectId b) {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    };
    std::sort(leavingChibis_.begin(), leavingChibis_.end(), byId);
    std::erase_if(activatedChibis, [&](const engine::Ref<engine::GameObject>& runner) {
        return std::binary_search(leavingChibis_.begin(), leavingChibis_.end(), runner.Id(), byId);
    });
    leavingChibis_.clear();
}

// The position in the list decides the place on the spiral, so a removed runner moves everyone
// behind it up by one place. The steering bounds are rebuilt on the way; with an empty list they
// stay crossed, which Steer() recognises.
void ChibiManager::FormatChibi() {
    SettleActivatedChibis();
    minChibiX = engine::kLargestFloat;
    maxChibiX = -engine::kLargestFloat;
    engine::Transform* parent = chibiParent.Get();
    // Places are in the parent's local units and the road is not. At a scale of 0.5, an edge at 4
    // lies at 8 locally, and multiplying by s brings the bounds back to the units Steer() uses.
    const float s = parent ? parent->GetLocalScale().z : 1.0f;
    const engine::GameObject* prefab = chibiPrefab.Get();
    // Every runner stands at the prefab's height, so the layout is flat.
    const float y = prefab ? prefab->GetTransform().GetPosition().y : 0.0f;
    constexpr float w = RoadMeshCreator::roadWidth;
    for (size_t i = 0; i < activatedChibis.size(); ++i) {
        const engine::Vector2 spot = SpiralPoint(static_cast<int>(i), DistanceFactor, Radius);
        float x = spot.x;
        float z = spot.y;
        // A runner beyond the road edge stands on the edge, moved back by the overshoot.
        if (std::fabs(x) > w / s) {
            z = z - (std::fabs(x) - w);
            x = x >= 0.0f ? w / s : -w / s;
        }
        // The place counts before the runner is looked up, so a slot whose runner is gone still
        // widens the bounds.
        minChibiX = std::min(minChibiX, x * s);
        maxChibiX = std::max(maxChibiX, x * s);
        engine::GameObject* runner = activatedChibis[i].Get();
        if (!runner) continue;
        engine::Transform& r = runner->GetTransform();
        const engine::Vector3 place{x, y, z};
        Chibi* chibi = runner->GetComponent<Chibi>();
        if (engine::Distance(r.GetLocalPosition(), place) < positionThreshold) {
            // The move has to stop before the position is set, or it would go on writing its own
            // values over it.
            if (chibi) chibi->StopLayoutMove();
            r.SetLocalPosition(place);
        } else if (chibi) {
            chibi->MoveToLayoutPlace(place, kLayoutSeconds, engine::Ease::OutBack);
        } else {
            // Without a Chibi there is no handle to an earlier move, so a new one is simply
            // started.
            engine::Tweens::LocalMove(r, place, kLayoutSeconds).SetEase(engine::Ease::OutBack);
        }
    }
}

// Requires a live chibiPrefab, as it is dereferenced unchecked; the callers test it first.
engine::GameObject& ChibiManager::CreateRunner() { return engine::Instantiate(*chibiPrefab, chibiParent.Get()); }

int ChibiManager::ChildCountOfParent() const {
    const engine::Transform* parent = chibiParent.Get();
    return parent ? parent->GetChildCount() : 0;
}

// `value` is the size wanted, not the number to add. With 10 children, 15 creates five runners and
// 4 removes six from the end of the list, so those that stay keep their places.
void ChibiManager::CreateChibi(int value) {
    value = ClampToMaxCrowd(value, warnedCrowdLimit_, "The crowd");
    const int c = ChildCountOfParent();
    engine::Log::Info("result value " + std::to_string(value) + " | " + std::to_string(c));
    ChibiCount.SetValue(value);
    // Runners already on their way out must leave the list before the surplus is taken from its
    // end, or they would be counted as removed a second time.
    SettleActivatedChibis();
    if (c > value) {
        // Computed in 64 bits because value may be negative: 10 children and -3 give a surplus of
        // 13, and the loop below then stops at the empty list.
        const int64_t surplus = int64_t{c} - value;
        // Only runners in the list can be removed; other children of the parent stay.
        for (int64_t k = 0; k < surplus && !activatedChibis.empty(); ++k) {
            engine::Ref<engine::GameObject> last = activatedChibis.back();
            activatedChibis.pop_back();
            if (engine::GameObject* runner = last.Get()) engine::Destroy(*runner);
        }
    }
    if (chibiPrefab && chibiParent) {
        // After a reduction the difference is negative and nothing is created.
        for (int64_t created = 0; created < int64_t{ChibiCount.Value()} - c; ++created) {
            activatedChibis.emplace_back(&CreateRunner());
        }
    }
    // Runs after growing and shrinking alike, since both change which places are taken.
    FormatChibi();
}

// Every run starts with the team the player has paid for: the designer's runners plus as
// many laid-out runners as make TeamSize. A fresh install (TeamSize 1) creates none. It runs
// once a scene, on whichever first frame asks first: the interface asks before it adds a
// retry's bonus runners, so that they come on top of the team instead of counting towards it.
void ChibiManager::StartWithTeamSize() {
    if (teamStarted_) return;
    // Set before the checks below, so a call that finds no prefab or parent also uses up the one
    // attempt of this scene.
    teamStarted_ = true;
    if (!chibiPrefab || !chibiParent) return;
    const int wanted = ClampToMaxCrowd(TeamSize, warnedCrowdLimit_, "The team size");
    // The team only ever adds runners: a scene that already holds more than TeamSize keeps them.
    if (wanted > ChildCountOfParent()) CreateChibi(wanted);
}

void ChibiManager::UpgradeChibiTeamSize() {
    // Stays at the largest int instead of wrapping round to a negative size.
    TeamSize = engine::SaturatingAdd(TeamSize, 1);
    if (chibiPrefab && chibiParent) {
        const int wanted = ClampToMaxCrowd(TeamSize, warnedCrowdLimit_, "The team-size upgrade");
        // The new runners join the layout, so they take their places on the spiral instead
        // of standing on top of each other at the template's spot.
        for (int missing = wanted - ChildCountOfParent(); missing > 0; --missing) {
            activatedChibis.emplace_back(&CreateRunner());
        }
    }
    // The count is taken from the real number of children, so it also holds when there is no
    // prefab to create from.
    ChibiCount.SetValue(ChildCountOfParent());
    FormatChibi();
    // Written under the key that Awake() reads, so the next scene starts with the larger team.
    engine::SaveStore::SaveInt(KeyStore::TeamSizeKey, TeamSize);
}

void ChibiManager::InitChibi(engine::Sprite* selectedSprite) {
    if (!chibiPrefab || !chibiParent) return;
    // The template gets the picture before it is copied, so this runner and those created later
    // carry it.
    SetFirstSpriteInSubtree(*chibiPrefab, selectedSprite);
    engine::GameObject& runner = CreateRunner();
    ChibiCount.SetValue(ChildCountOfParent());
    // The runner joins the list but is not laid out here; it takes its place at the next
    // FormatChibi().
    activatedChibis.emplace_back(&runner);
}

// Decides what an empty crowd means. Before the finish the run is lost: the fight stops, the loss
// is saved and the died panel opens. After the finish, with State still on, the run ends without a
// card. With State off an ending is already under way, and only the counter's text changes.
void ChibiManager::CountUpdate() {
    const int count = ChibiCount.Value();
    // A minus gate may take more runners than there are: the counter then shows the
    // negative count, as the gate's arithmetic left it.
    if (engine::Text* counter = CounterTxt.Get()) counter->text = std::to_string(count);
    GameManager& game = GameManager::Instance();
    if (count <= 0 && !game.Finish) {
        if (EnemyManager* enemies = enemyManager.Get()) enemies->StopAttacking();
        HideFirstChild();
        isGameOver = true;
        engine::SaveStore::SaveBool("isGameOver", true);
        game.State = false;
        if (GameMenu* menu = GameMenu::Find()) menu->ActivateDiedPanel();
    } else if (count <= 0 && game.State) {
        EndRunWithoutCard();
    }
}

void ChibiManager::HideFirstChild() {
    engine::Transform& t = GetTransform();
    if (t.GetChildCount() > 0) t.GetChild(0).GetGameObject().SetActive(false);
}

// Handles contacts that concern the crowd as a whole; runners answer their own in Chibi. The super
// jump pad appears in both: here the sound plays and the first child is hidden, while each runner
// launches itself.
void ChibiManager::OnTriggerEnter(engine::BoxCollider& other) {
    if (other.CompareTag("Gate")) {
        PassGate(other);
    } else if (other.CompareTag("EnemyZone")) {
        EnterEnemyZone(other);
    } else if (other.CompareTag("Finish")) {
        GameManager& game = GameManager::Instance();
        // From now on an empty crowd no longer counts as a death in CountUpdate().
        game.Finish = true;
        game.FinishView();
    } else if (other.CompareTag("SuperJump")) {
        PlaySound(GameSound::SuperJump);
        HideFirstChild();
    }
}

void ChibiManager::OnTriggerExit(engine::BoxCollider& other) {
    // Close the gaps left by runners the obstacle took.
    if (other.CompareTag("Obstacle")) FormatChibi();
}

void ChibiManager::PassGate(engine::BoxCollider& gateCollider) {
    // Entering both gates of a row in one step passes only the first: its passage has
    // closed the other.
    if (!gateCollider.IsEnabled()) return;
    engine::GameObject& gateObject = gateCollider.GetGameObject();
    if (engine::Transform* pair = gateObject.GetTransform().GetParent()) {
        // Both gates of the row close, so the neighbour cannot be passed as well.
        for (int i = 0; i < std::min(2, pair->GetChildCount()); ++i) {
            if (auto* collider = pair->GetChild(i).GetGameObject().GetComponent<engine::BoxCollider>()) {
                // The passed gate is normally one of these two, so its own collider goes off here
                // as well.
                collider->SetEnabled(false);
            }
        }
    }
    // The gate is used up even when it has no Gate component to apply.
    gateObject.SetActive(false);
    const Gate* gate = gateObject.GetComponent<Gate>();
    if (!gate) return;
    // The gate works on the count, not on the number of runner objects; CreateChibi() brings the
    // objects into line afterwards.
    const int c = ChibiCount.Value();
    engine::Log::Info("chibi : " + std::to_string(c) + " gate : " + std::to_string(gate->randomNumber));
    const int next = gate->Apply(c);
    // An unchanged count passes as a gain: 10 to 10 gives the gain sound and no vibration.
    PlaySound(next >= c ? GameSound::GateGain : GameSound::GateLoss);
    RunFeedback::GatePassed(gate->gateText.Get(), next >= c);
    if (next < c) Vibrate(GameVibration::GateLoss);
    // Comes last because it can leave the crowd empty and end the run.
    CreateChibi(next);
}

void ChibiManager::EnterEnemyZone(engine::BoxCollider& zone) {
    // Remembered so that Fight() can hide the zone when the fight is over.
    enemy = &zone.GetTransform();
    Attack = true;
    GameManager::Instance().Speed = kFightSpeed;
    enemyManager = zone.GetGameObject().GetComponentInChildren<EnemyManager>();
    if (EnemyManager* enemies = enemyManager.Get()) enemies->AttackThem(chibiParent.Get());
}

void ChibiManager::JumpingStart() { JumpingChibi += 1; }

// The crowd forms again only when the last jumper is down: with three in the air the counter goes
// 3, 2, 1, 0 and the layout runs once, at 0. Forming earlier would start layout moves on runners
// still jumping.
void ChibiManager::JumpingFinish() {
    JumpingChibi -= 1;
    if (JumpingChibi <= 0) {
        FormatChibi();
        // A finish without a matching start would leave -1, and the next jumper would then not be
        // counted as being in the air.
        JumpingChibi = 0;
    }
}

void ChibiManager::ChangeRunner(engine::Sprite* chibiSprite, bool withAnimation) {
    engine::Transform* parent = chibiParent.Get();
    if (parent) {
        for (int i = 0; i < parent->GetChildCount(); ++i)
            SetFirstSpriteInSubtree(parent->GetChild(i).GetGameObject(), chibiSprite);
    }
    // The template changes too, so runners created later match those already running.
    if (engine::GameObject* prefab = chibiPrefab.Get()) SetFirstSpriteInSubtree(*prefab, chibiSprite);
    if (!withAnimation || !parent) return;
    // Killing the old punch puts the parent back to its resting scale through OnKill. It must
    // happen before the scale is read below, or a half-punched size would be taken for the resting
    // one and kept.
    chibiPunchScale.Kill();
    const engine::Vector3 restingScale = parent->GetLocalScale();
    // Pauses the tweens on the parent before the punch is created, so that the punch is not among
    // them. They go on when it completes.
    engine::Tweens::Pause(*parent);
    engine::Ref<engine::Transform> parentRef(parent);
    chibiPunchScale = engine::Tweens::NewSequence();
    chibiPunchScale.Append(engine::Tweens::PunchScale(*parent, {0.075f, 0.075f, 0.075f}, 0.4f, 10, 1.0f))
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([parentRef] {
            if (engine::Transform* p = parentRef.Get()) engine::Tweens::Play(*p);
        })
        .OnKill([parentRef, restingScale] {
            if (engine::Transform* p = parentRef.Get()) p->SetLocalScale(restingScale);
        });
}

// The names are strings of their own, so renaming a member here does not rename what is
// registered. The card operations belong to the same class and are defined with the card endings.
void ChibiManager::Reflect(engine::TypeBuilder<ChibiManager>& type) {
    type.Field("chibiTable", &ChibiManager::chibiTable)
        .Field("chibiPrefab", &ChibiManager::chibiPrefab)
        .Field("chibiParent", &ChibiManager::chibiParent)
        .Field("CounterTxt", &ChibiManager::CounterTxt)
        .Field("swipeSensitivity", &ChibiManager::swipeSensitivity)
        .Field("DistanceFactor", &ChibiManager::DistanceFactor)
        .Field("Radius", &ChibiManager::Radius)
        .Group("Card")
        .Field("card", &ChibiManager::card)
        .Field("landing", &ChibiManager::landing)
        .Field("upgrade", &ChibiManager::upgrade)
        .Field("gradeSlider", &ChibiManager::gradeSlider)
        .Field("gradeTxt", &ChibiManager::gradeTxt)
        .Group("")
        .Property("ChibiCount", &ChibiManager::ChibiCountValue)
        .Property("ActivatedCount", &ChibiManager::ActivatedCount)
        .RuntimeField("TeamSize", &ChibiManager::TeamSize)
        .RuntimeField("Attack", &ChibiManager::Attack)
        .RuntimeField("JumpingChibi", &ChibiManager::JumpingChibi)
        .RuntimeField("minChibiX", &ChibiManager::minChibiX)
        .RuntimeField("maxChibiX", &ChibiManager::maxChibiX)
        .RuntimeField("isTouching", &ChibiManager::isTouching)
        .RuntimeField("isGameOver", &ChibiManager::isGameOver)
        .Operation("CreateChibi", &ChibiManager::CreateChibi)
        .Operation("UpgradeChibiTeamSize", &ChibiManager::UpgradeChibiTeamSize)
        .Operation("FormatChibi", &ChibiManager::FormatChibi)
        .Operation("JumpingStart", &ChibiManager::JumpingStart)
        .Operation("JumpingFinish", &ChibiManager::JumpingFinish)
        .Operation("CardAnimation", &ChibiManager::CardAnimation)
        .Operation("LifeGameCardAnimation", &ChibiManager::LifeGameCardAnimation)
        .Operation("NextChibiAnimation", &ChibiManager::NextChibiAnimation);
}

}  // namespace game
