/*
 * Plays the visual answers to a gate and to a changing crowd count. GatePassed reaches the enabled
 * instance through the static Current reference and starts a flash and a pop; Update then advances
 * both by the frame time and compares the counter's text with the one it saw last. Flash colour,
 * pop scale and pop alpha are computed from elapsed time, not from the previous frame's result, so
 * rounding does not build up in them.
 */
#include "game/crowd/RunFeedback.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/crowd/ChibiManager.h"

namespace game {

engine::Ref<RunFeedback>& RunFeedback::Current() {
    static engine::Ref<RunFeedback> current;
    return current;
}

void RunFeedback::GatePassed(const engine::WorldText* label, bool gained) {
    RunFeedback* feedback = Current().Get();
    if (!feedback) return;
    feedback->Flash(gained ? feedback->gainColor : feedback->lossColor);
    if (label) feedback->Pop(*label);
}

engine::Color RunFeedback::FlashTint(engine::Color color, float strength, float elapsed, float seconds) {
    // Catches a zero length before the division below, and gives exact white at the end so that a
    // finished flash leaves no tint behind.
    if (seconds <= 0.0f || elapsed >= seconds) return engine::Color::White();
    const float left = 1.0f - std::max(elapsed, 0.0f) / seconds;
    // Halfway through a 0.35 s flash of strength 0.7, left is 0.5 and the colour goes 0.35 of the
    // way from white.
    return engine::Lerp(engine::Color::White(), color.WithAlpha(1.0f), std::clamp(strength, 0.0f, 1.0f) * left);
}

float RunFeedback::PopScaleAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // Out-back: overshoots a little early on, then settles at 1 + popGrowth.
    constexpr float kBack = 1.70158f;
    const float u = t - 1.0f;
    // At t = 0 the terms cancel to 0, so the pop starts at the template's scale of 1; at t = 1 u
    // is 0 and eased is 1. The peak is about 1.1 near t = 0.58, which makes 1.99 with a popGrowth
    // of 0.9.
    const float eased = 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    return 1.0f + popGrowth * eased;
}

float RunFeedback::PopAlphaAt(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The square holds the number readable at first and fades it late: alpha is still 0.75 at half
    // its life.
    return 1.0f - t * t;
}

void RunFeedback::Flash(engine::Color color) {
    flashColor_ = color;
    flashElapsed_ = 0.0f;
    flashing_ = true;
    // Tints at once instead of waiting for the next Update. A flash started during another
    // replaces it and begins again at full strength.
    TintRunners(FlashTint(flashColor_, flashStrength, 0.0f, flashSeconds));
}

void RunFeedback::Pop(const engine::WorldText& label) {
    const engine::GameObject* prefab = popPrefab.Get();
    if (!prefab) return;
    const engine::Vector3 at = label.GetTransform().GetPosition();
    engine::GameObject& pop = engine::Instantiate(*prefab, at, engine::Quaternion::Identity());
    if (auto* text = pop.GetComponent<engine::WorldText>()) {
        text->text = label.text;
        text->color = label.color;
    }
    // Start point and colour are kept by value, so the pop goes on rising and fading whatever
    // becomes of the label.
    pops_.push_back({engine::Ref<engine::GameObject>(pop), at, label.color, 0.0f});
}

RunFeedback::~RunFeedback() { OnDisable(); }

void RunFeedback::OnEnable() { Current() = this; }

void RunFeedback::OnDisable() {
    // Clears the reference only if it still points here; another instance enabled later keeps its
    // place.
    if (Current().Get() == this) Current() = nullptr;
}

void RunFeedback::Update() {
    const float dt = engine::Time::DeltaTime();
    StepFlash(dt);
    StepPops(dt);
    WatchCounter(dt);
}

void RunFeedback::StepFlash(float dt) {
    if (!flashing_) return;
    flashElapsed_ += dt;
    // The tint below still runs on this last step, and with the time used up it puts the runners
    // back to white.
    if (flashElapsed_ >= flashSeconds) flashing_ = false;
    TintRunners(FlashTint(flashColor_, flashStrength, flashElapsed_, flashSeconds));
}

void RunFeedback::StepPops(float dt) {
    for (LivePop& pop : pops_) {
        pop.age += dt;
        engine::GameObject* object = pop.object.Get();
        if (!object) continue;
        // A length of zero or less counts as finished, which avoids dividing by it.
        const float t = popSeconds > 0.0f ? pop.age / popSeconds : 1.0f;
        engine::Transform& transform = object->GetTransform();
        transform.SetPosition(pop.start + engine::Vector3{0.0f, popRise * std::min(t, 1.0f), 0.0f});
        transform.SetLocalScale(engine::Vector3::One() * PopScaleAt(t));
        if (auto* text = object->GetComponent<engine::WorldText>()) text->color = pop.color.WithAlpha(PopAlphaAt(t));
        if (t >= 1.0f) engine::Destroy(*object);
    }
    // Erased after the loop, since removing entries inside it would break the iteration. Pops
    // whose object has already gone are dropped here too.
    std::erase_if(pops_, [this](const LivePop& pop) { return !pop.object || pop.age >= popSeconds; });
}

void RunFeedback::WatchCounter(float dt) {
    bumpAge_ += dt;
    engine::Text* counter = ChibiManager::Instance().CounterTxt.Get();
    if (!counter) return;
    // The first text read is only remembered, so the counter's initial number causes no bump.
    const bool changed = counterSeen_ && counter->text != lastCount_;
    // Stored before the early return below, so a change that falls within a running bump is used
    // up and starts no late bump afterwards.
    lastCount_ = counter->text;
    counterSeen_ = true;
    // A count that changes every frame (runners lost one by one) bumps once a bump's length,
    // each bump ending exactly at the counter's own scale.
    if (!changed || bumpAge_ < bumpSeconds || !counter->GetGameObject().ActiveInHierarchy()) return;
    bumpAge_ = 0.0f;
    engine::Tweens::PunchScale(counter->GetTransform(), engine::Vector3::One() * bumpScale, bumpSeconds, 1, 0.5f);
    ++bumps_;
}

void RunFeedback::TintRunners(engine::Color tint) {
    const engine::Transform* runners = ChibiManager::Instance().chibiParent.Get();
    if (!runners) return;
    // Sets the colour outright instead of multiplying it, so repeated steps do not darken the
    // runners.
    for (int i = 0; i < runners->GetChildCount(); ++i) {
        if (auto* sprite = runners->GetChild(i).GetGameObject().GetComponent<engine::SpriteRenderer>())
            sprite->color = tint;
    }
}

void RunFeedback::Reflect(engine::TypeBuilder<RunFeedback>& type) {
    type.Field("popPrefab", &RunFeedback::popPrefab)
        .Field("popSeconds", &RunFeedback::popSeconds)
        .Field("popGrowth", &RunFeedback::popGrowth)
        .Field("popRise", &RunFeedback::popRise)
        .Field("gainColor", &RunFeedback::gainColor)
        .Field("lossColor", &RunFeedback::lossColor)
        .Field("flashSeconds", &RunFeedback::flashSeconds)
        .Field("flashStrength", &RunFeedback::flashStrength)
        .Field("bumpScale", &RunFeedback::bumpScale)
        .Field("bumpSeconds", &RunFeedback::bumpSeconds);
}

}  // namespace game
