/*
 * Plays reward bursts by queuing every tween of every item in a single call, spaced out by delays,
 * with no per-frame work here. Start records the resting poses of each pile and the label's scale,
 * and must have run before a burst is asked for. The public burst methods differ only in the pile,
 * poses, destination and scale they hand to CountRewards, which also sets off the label's pulse.
 * Completion callbacks then put items and label back from copies, without touching this component.
 */
#include "game/ui/RewardAnimation.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Ease;
using engine::Tweens;

namespace {

// Item and counter timings of a burst, in seconds from the call.
constexpr float kStagger = 0.05f;
constexpr float kBurstSeconds = 0.3f;
constexpr float kBurstSpread = 200.0f;  // screen pixels each way
// Longer than kBurstSeconds, so an item's pop has ended before its flight begins and the two moves
// do not compete for its position.
constexpr float kFlyDelay = 0.4f;
constexpr float kFlySeconds = 0.4f;
constexpr float kTurnSeconds = 0.5f;
// An item lands 0.8 s after the call plus its stagger, so it rests on the counter for 0.5 s before
// it shrinks.
constexpr float kShrinkDelay = 1.3f;
constexpr float kShrinkSeconds = 0.3f;
constexpr float kPulseDelay = 1.2f;
constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseScale = 1.1f;
// Must stay even: an odd count would end on the outward leg, with the label enlarged.
constexpr int kPulseLoops = 10;  // five out-and-back pulses

}  // namespace

void RewardAnimation::Start() {
    RecordPile(pileOfCoins.Get(), "coins", coinsAmount, initialPosCoins, initialRotationCoins);
    RecordPile(pileOfJewelries.Get(), "jewelries", jewelriesAmount, initialPosJewelries, initialRotationJewelries);
    RecordPile(pileOfLightnings.Get(), "lightnings", lightningsAmount, initialPosLightnings, initialRotationLightnings);
    if (engine::Text* label = gold.Get()) goldRestScale_ = label->GetTransform().GetLocalScale();
    // Set even when piles are missing; CountRewards checks the pile and destination of each burst
    // itself.
    recorded_ = true;
}

void RewardAnimation::RecordPile(engine::GameObject* pile, const char* pileName, int& amount,
                                 std::vector<engine::Vector2>& positions, std::vector<engine::Quaternion>& rotations) {
    if (pile == nullptr) return;
    engine::Transform& items = pile->GetTransform();
    const int count = items.GetChildCount();
    // The amount is a reference to the component's own field, so the number filled in here stays
    // visible there.
    if (amount == 0) amount = count;
    if (amount < count) {
        // Fewer slots than items would leave the last items without a place to return to.
        engine::Log::Error("RewardAnimation: the pile of {0} has {1} items but only {2} slots; recording all {1}.",
                           pileName, count, amount);
        amount = count;
    }
    // Spare slots keep this default pose: with 5 slots and 3 items, slots 3 and 4 are never
    // overwritten below.
    positions.assign(static_cast<size_t>(amount), engine::Vector2());
    rotations.assign(static_cast<size_t>(amount), engine::Quaternion::Identity());
    for (int i = 0; i < count; ++i) {
        engine::Transform& item = items.GetChild(i);
        // An item without a RectTransform keeps the default position, but its rotation is still
        // recorded.
        if (auto* rect = item.GetGameObject().GetComponent<engine::RectTransform>()) {
            positions[static_cast<size_t>(i)] = rect->GetAnchoredPosition();
        }
        rotations[static_cast<size_t>(i)] = item.GetRotation();
    }
}

void RewardAnimation::CountCoins() {
    CountRewards(pileOfCoins.Get(), initialPosCoins, initialRotationCoins, destinationCoins.Get(), 0.6f);
}

void RewardAnimation::CountJewelries() {
    CountRewards(pileOfJewelries.Get(), initialPosJewelries, initialRotationJewelries, destinationJewelries.Get(),
                 0.6f);
}

void RewardAnimation::CountLightnings() {
    CountRewards(pileOfLightnings.Get(), initialPosLightnings, initialRotationLightnings, destinationLightnings.Get(),
                 1.0f);
}

void RewardAnimation::CountCoinsInScene() {
    for (RewardAnimation* reward : engine::SceneManager::FindObjectsOfType<RewardAnimation>()) reward->CountCoins();
}

void RewardAnimation::CountRewards(engine::GameObject* pile, const std::vector<engine::Vector2>& initialPos,
                                   const std::vector<engine::Quaternion>& initialRotation,
                                   engine::RectTransform* destination, float scale) {
    // Without recorded poses the items would shrink at the counter and stay there, since every
    // slot would be out of range in the callback.
    if (pile == nullptr || destination == nullptr || !recorded_) {
        engine::Log::Error("RewardAnimation: a burst needs its pile and destination, recorded on the first frame.");
        return;
    }
    engine::Transform& items = pile->GetTransform();
    // Read once, so the items fly to where the counter stood at the call, even if it moves
    // meanwhile.
    const engine::Vector3 target = destination->GetTransform().GetPosition();
    // Shared by this call's items: the n-th item to finish takes the n-th recorded pose. The
    // poses are copied, so items that outlive this component still find their places.
    struct Homecoming {
        std::vector<engine::Vector2> positions;
        std::vector<engine::Quaternion> rotations;
        size_t returned = 0;
    };
    // Each item's callback holds a share of this, which keeps the poses and the running count
    // alive until the last callback is released.
    auto homes = std::make_shared<Homecoming>(Homecoming{initialPos, initialRotation, 0});
    const int count = items.GetChildCount();
    for (int i = 0; i < count; ++i) {
        engine::Transform& item = items.GetChild(i);
        // The stagger delays the flight, turn and shrink but not the pop, so all items burst
        // together and then leave one by one. For i = 4 it is 0.2 s, so that item's flight starts
        // at 0.6 s.
        const float delay = kStagger * static_cast<float>(i);
        const float rx = engine::Random::Range(-kBurstSpread, kBurstSpread);
        const float ry = engine::Random::Range(-kBurstSpread, kBurstSpread);
        Tweens::Scale(item, scale, kBurstSeconds).SetEase(Ease::OutBack);
        Tweens::Move(item, item.GetPosition() + engine::Vector3(rx, ry, 0.0f), kBurstSeconds).SetEase(Ease::OutBack);
        Tweens::Move(item, target, kFlySeconds).SetDelay(kFlyDelay + delay).SetEase(Ease::OutQuad);
        // Turns the item from its authored angle to zero rotation; the callback below puts a
        // recorded rotation back.
        Tweens::Rotate(item, engine::Vector3(), kTurnSeconds).SetDelay(delay).SetEase(Ease::Flash);
        engine::Ref<engine::Transform> itemRef(item);
        // The last of the item's tweens to end, which is why the pose is restored from its
        // callback: the first item's flight is over at 0.8 s and its shrink at 1.6 s, so no move
        // of this burst is left to overwrite the restored position.
        Tweens::Scale(item, 0.0f, kShrinkSeconds)
            .SetDelay(kShrinkDelay + delay)
            .SetEase(Ease::OutBack)
            .OnComplete([itemRef, homes] {
                engine::Transform* done = itemRef.Get();
                // Claimed before the null check, so an item that is gone still uses up its turn
                // and the ones after it keep their own places.
                const size_t slot = homes->returned++;
                if (done == nullptr || slot >= homes->positions.size()) return;
                if (auto* rect = done->GetGameObject().GetComponent<engine::RectTransform>()) {
                    // The item has just reached scale 0, so the jump back to the pile is not seen.
                    rect->SetAnchoredPosition(homes->positions[slot]);
                }
                done->SetRotation(homes->rotations[slot]);
            });
        // Runs once per item, all with the same delay, so a burst of n items puts n overlapping
        // pulses on the label and an empty pile gives none.
        PulseCounter();
    }
}

void RewardAnimation::PulseCounter() {
    engine::Text* label = gold.Get();
    if (label == nullptr) return;
    engine::Ref<engine::Transform> counter(label->GetTransform());
    // Copied for the callback, which may run after this component is gone.
    const engine::Vector3 rest = goldRestScale_;
    Tweens::Scale(label->GetTransform(), kPulseScale, kPulseSeconds)
        .SetDelay(kPulseDelay)
        .SetLoops(kPulseLoops, engine::LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .OnComplete([counter, rest] {
            // Pulses that overlap each start from the scale the previous one left; settle on
            // the recorded scale so the counter never creeps larger burst after burst.
            if (engine::Transform* t = counter.Get()) t->SetLocalScale(rest);
        });
}

void RewardAnimation::Reflect(engine::TypeBuilder<RewardAnimation>& type) {
    type.Field("pileOfCoins", &RewardAnimation::pileOfCoins)
        .Field("pileOfJewelries", &RewardAnimation::pileOfJewelries)
        .Field("pileOfLightnings", &RewardAnimation::pileOfLightnings)
        .Field("gold", &RewardAnimation::gold)
        .Field("coinsAmount", &RewardAnimation::coinsAmount)
        .Field("jewelriesAmount", &RewardAnimation::jewelriesAmount)
        .Field("lightningsAmount", &RewardAnimation::lightningsAmount)
        .Field("destinationCoins", &RewardAnimation::destinationCoins)
        .Field("destinationJewelries", &RewardAnimation::destinationJewelries)
        .Field("destinationLightnings", &RewardAnimation::destinationLightnings)
        .RuntimeField("initialPosCoins", &RewardAnimation::initialPosCoins)
        .RuntimeField("initialPosJewelries", &RewardAnimation::initialPosJewelries)
        .RuntimeField("initialPosLightnings", &RewardAnimation::initialPosLightnings)
        .RuntimeField("initialRotationCoins", &RewardAnimation::initialRotationCoins)
        .RuntimeField("initialRotationJewelries", &RewardAnimation::initialRotationJewelries)
        .RuntimeField("initialRotationLightnings", &RewardAnimation::initialRotationLightnings)
        .Operation("CountCoins", &RewardAnimation::CountCoins)
        .Operation("CountJewelries", &RewardAnimation::CountJewelries)
        .Operation("CountLightnings", &RewardAnimation::CountLightnings);
}

}  // namespace game
