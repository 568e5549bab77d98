/*
 * Keeps one static reference to the burst component enabled last, so callers can emit particles
 * through a static call without holding the object.
 */
#include "game/crowd/HitBurst.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace game {

engine::Ref<HitBurst>& HitBurst::Current() {
    static engine::Ref<HitBurst> current;
    return current;
}

void HitBurst::At(engine::Vector3 where) {
    HitBurst* burst = Current().Get();
    engine::ParticleSystem* particles = burst ? burst->effect.Get() : nullptr;
    if (particles) particles->EmitAt(where + engine::Vector3{0, 0.5f, 0}, burst->particles);
}

HitBurst::~HitBurst() { OnDisable(); }

void HitBurst::OnEnable() { Current() = this; }

void HitBurst::OnDisable() {
    // Once another instance has taken over the slot, disabling this one must not clear it.
    if (Current().Get() == this) Current() = nullptr;
}

void HitBurst::Reflect(engine::TypeBuilder<HitBurst>& type) {
    type.Field("effect", &HitBurst::effect).Field("particles", &HitBurst::particles);
}

}  // namespace game
