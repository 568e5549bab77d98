/*
 * Emits, moves and draws short-lived dots. Update drives the cycle: it starts a pending play,
 * turns the emission rate into whole particles, ends or repeats the cycle, then ages and moves
 * what is alive. New particles pass through EmitAt, which enforces the cap and fixes their random
 * values at birth. Drawing has two exclusive routes: Collect submits world sprites, while systems
 * on a canvas are left to DrawOnScreen, which builds pixel quads. Both take colour and size from
 * ColorAt and SizeAt.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SoftDot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

ParticleSystem::CanvasTest& InstalledCanvasTest() {
    // One test shared by all systems, built on first use so that it exists whenever another module
    // installs its own.
    static ParticleSystem::CanvasTest test;
    return test;
}

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A unit direction within `spreadDegrees` of `axis`; `draw(a, b)` gives a float in [a, b].
template <typename Draw>
Vector3 DirectionInCone(Vector3 axis, float spreadDegrees, Draw& draw) {
    // The helper must not be nearly parallel to the axis, or the cross product would shrink to
    // zero and have no direction to normalize. The axis itself is expected to have unit length.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    const Vector3 a = Cross(axis, helper).Normalized();
    const Vector3 b = Cross(axis, a);
    // The angle is drawn evenly, not the area of the cone's cap, so directions crowd towards the
    // axis.
    const float theta = draw(0.0f, spreadDegrees) * kDegreesToRadians;
    const float phi = draw(0.0f, 2.0f * std::numbers::pi_v<float>);
    return axis * std::cos(theta) + (a * std::cos(phi) + b * std::sin(phi)) * std::sin(theta);
}

}  // namespace

void ParticleSystem::Play() {
    // An explicit Play before the first Update replaces the pending one, which would otherwise
    // restart the cycle and emit a second burst.
    playPending_ = false;
    playing_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
    playPending_ = false;
}

// Does not touch the playing state, so a system that is playing goes on emitting.
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetCanvasTest(CanvasTest test) { InstalledCanvasTest() = std::move(test); }

bool ParticleSystem::IsOnCanvas() const {
    const CanvasTest& test = InstalledCanvasTest();
    // Calling an empty std::function throws, so the test is checked before use.
    return test && test(GetGameObject());
}

void ParticleSystem::Awake() { playPending_ = playOnAwake; }

void ParticleSystem::Emit(int count) { EmitAt(GetTransform().GetPosition(), count); }

void ParticleSystem::EmitAt(Vector3 origin, int count) {
    const Transform& transform = GetTransform();
    const Vector3 axis = transform.Up();
    const float scale = std::abs(transform.GetLossyScale().x);
    const int most = std::min(maxParticles, kMostParticles);
    const auto draw = [this](float a, float b) {
        if (!ownRandom) return Random::Range(a, b);
        // The generator starts from its default seed, so systems with ownRandom and equal settings
        // repeat the same sequence.
        return a + (b - a) * std::uniform_real_distribution<float>(0.0f, 1.0f)(ownGenerator_);
    };
    // Particles beyond the cap are dropped, not queued for later. A zero or negative count emits
    // nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < most; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = DirectionInCone(axis, spreadDegrees, draw) * (startSpeed * draw(0.7f, 1.0f) * scale);
        // The floor keeps the lifetime above zero, since ColorAt and SizeAt divide by it.
        p.lifetime = std::max(startLifetime * draw(0.8f, 1.0f), 1e-3f);
        // Kept for the particle's whole life, so rescaling the object later changes only particles
        // emitted afterwards.
        p.scale = scale;
        p.color = randomHue ? HsvToRgb(draw(0.0f, 1.0f), 0.75f, 1.0f) : startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    if (playPending_) {
        Play();
        // Returning here leaves the burst at age zero and at its origin for the first frame.
        return;
    }
    const float dt = Time::DeltaTime();
    if (playing_) {
        cycleTime_ += dt;
        // Held below a full system, so a huge rate neither overflows the count nor piles up.
        emissionDebt_ = std::min(emissionDebt_ + emissionRate * dt, static_cast<float>(kMostParticles));
        // Only whole particles are emitted and the fraction carries over. At 50 a second and 0.03
        // s a frame, the debt is 1.5, so one is emitted and 0.5 stays; the next frame reaches 2
        // and emits two.
        const int due = emissionDebt_ > 0.0f ? static_cast<int>(emissionDebt_) : 0;
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
        if (cycleTime_ >= duration) {
            if (loop) {
                // Carrying the overshoot keeps cycles from drifting: with a duration of 1, a time
                // of 1.02 continues at 0.02.
                cycleTime_ -= duration;
                Emit(burstCount);
            } else {
                playing_ = false;
            }
        }
    }
    // Runs whether or not the system is playing, so particles finish their lives after Stop.
    // Velocity changes before position, so this frame's gravity already counts in the move.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * p.scale * dt;
        p.position += p.velocity * dt;
    }
    // Survivors have an age below their lifetime, which keeps the blend fraction in ColorAt and
    // SizeAt under 1.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    const float t = p.age / p.lifetime;
    // With random hues a particle keeps its own colour and only its alpha moves towards endColor.
    const Color end = randomHue ? Color{p.color.r, p.color.g, p.color.b, endColor.a} : endColor;
    return Lerp(p.color, end, t);
}

float ParticleSystem::SizeAt(const Particle& p) const { return Lerp(startSize, endSize, p.age / p.lifetime) * p.scale; }

void ParticleSystem::Collect(RenderContext& context) const {
    // A canvas system's positions are screen pixels, which would be misplaced if submitted as
    // world points.
    if (particles_.empty() || IsOnCanvas()) return;
    const Sprite& dot = SoftDot::Picture();
    for (const Particle& p : particles_) {
        const float size = SizeAt(p) * SoftDot::kDrawnScale;
        context.AddSprite(p.position, {size, size}, {0.5f, 0.5f}, ColorAt(p), dot, false, sortingOrder);
    }
}

void ParticleSystem::DrawOnScreen(GeometryBatch& batch, RenderBackend& backend, int screenHeight) const {
    const Sprite& dot = SoftDot::Picture();
    const float height = static_cast<float>(screenHeight);
    for (const Particle& p : particles_) {
        const Color c = ColorAt(p);
        if (c.a <= 0.0f) continue;
        // Whole pixels, so the back end can hand out a copy made at that size.
        const int side = std::max(1, static_cast<int>(SizeAt(p) * SoftDot::kDrawnScale));
        const float x0 = std::floor(p.position.x - static_cast<float>(side) * 0.5f);
        // Positions count up from the bottom and the quad counts down from the top. With height
        // 720, y 100 and side 10, the top edge is at 615.
        const float y0 = std::floor(height - p.position.y - static_cast<float>(side) * 0.5f);
        const SpriteImage image = backend.SizedSpriteTexture(dot, side, side, false);
        if (image.texture == 0) continue;
        // The image may leave out margins of the full square, so the quad shrinks by the same
        // pixels. With side 10 and trims of 1 left and right, it runs from x0 + 1 to x0 + 9.
        const float l = x0 + static_cast<float>(image.trimLeft);
        const float r = x0 + static_cast<float>(side - image.trimRight);
        const float t = y0 + static_cast<float>(image.trimTop);
        const float b = y0 + static_cast<float>(side - image.trimBottom);
        batch.AddQuad(image.texture, RenderContext::Vertex(l, t, c, image.u0, image.v0),
                      RenderContext::Vertex(r, t, c, image.u1, image.v0),
                      RenderContext::Vertex(r, b, c, image.u1, image.v1),
                      RenderContext::Vertex(l, b, c, image.u0, image.v1));
    }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& type) {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("randomHue", &ParticleSystem::randomHue)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("ownRandom", &ParticleSystem::ownRandom)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace engine
