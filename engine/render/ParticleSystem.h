#pragma once

#include <functional>
#include <random>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class GeometryBatch;
class RenderBackend;
template <typename T>
class TypeBuilder;

// Bursts of small, round, soft-edged coloured dots: on Play, `burstCount` particles leave the object's
// position in a cone around its up axis, fall under gravity, and shrink and change colour
// over their life. Speeds, sizes and gravity are in world units scaled by the object's world
// scale, so a system under a canvas works in screen pixels and is drawn with that canvas.
// Runs on game time.
class ParticleSystem final : public WorldDrawable {
public:
    // The most particles one system holds, whatever maxParticles asks: authored content
    // cannot make a system allocate without bound.
    static constexpr int kMostParticles = 10000;

    // Starts playing on its first frame (after its fields are set, so code that adds the
    // component can still configure it).
    bool playOnAwake = true;
    // Starts over every `duration` seconds while playing.
    bool loop = false;
    // Seconds of one cycle of emission.
    float duration = 1.0f;
    // Particles emitted at the start of each cycle.
    int burstCount = 30;
    // Particles a second during a cycle, on top of the burst.
    float emissionRate = 0.0f;
    // Seconds each particle lives.
    float startLifetime = 1.0f;
    // World units a second at emission.
    float startSpeed = 4.0f;
    // Half-angle of the emission cone around the object's up axis, degrees.
    float spreadDegrees = 35.0f;
    // Downward acceleration, world units per second squared.
    float gravity = 9.8f;
    // Size of a particle at birth and at death, world units: its solid middle is about this
    // wide, its soft rim reaches a little further.
    float startSize = 0.25f;
    float endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    // Each particle takes a random bright hue instead of startColor (confetti).
    bool randomHue = false;
    // Particles alive at once; at most kMostParticles count.
    int maxParticles = 1000;
    int sortingOrder = 0;
    // Draws its particles' directions, speeds and lives from a generator of its own instead
    // of the shared one, so an effect that fires often (coin sparkles) leaves a seeded run's
    // later draws (its next level) as they were without it.
    bool ownRandom = false;

    // Starts a cycle now (a burst is emitted at once); restarts one in progress.
    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop();
    // Removes every living particle.
    void Clear();
    // Emits `count` particles from the world point `origin` now, as a burst there, whether or
    // not a cycle is playing (one system serves every hit of a fight). Held to maxParticles.
    void EmitAt(Vector3 origin, int count);
    // True while emitting.
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // True when the object sits under a canvas: drawn by the interface pass, in screen pixels.
    bool IsOnCanvas() const;
    // Whether an object sits under a canvas; the ui module sets it with its painter
    // (UiPainter::Install). Without it no particle system is on a canvas.
    using CanvasTest = std::function<bool(const GameObject& object)>;
    static void SetCanvasTest(CanvasTest test);

    void Awake() override;
    void Update() override;
    void Collect(RenderContext& context) const override;
    // Draws the particles as soft dots on the screen; positions are screen pixels from the
    // bottom left of a target `screenHeight` pixels high (canvas systems).
    void DrawOnScreen(GeometryBatch& batch, RenderBackend& backend, int screenHeight) const;
    static void Reflect(TypeBuilder<ParticleSystem>& type);

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float scale = 1.0f;
        Color color;
    };
    void Emit(int count);
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool playPending_ = false;
    float cycleTime_ = 0.0f;
    float emissionDebt_ = 0.0f;
    std::minstd_rand ownGenerator_;
};

}  // namespace engine
