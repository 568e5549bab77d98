#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class WorldText;
template <typename T>
class TypeBuilder;
}  // namespace engine

namespace game {

// What the player sees when the crowd passes a gate: the gate's number pops (a copy grows,
// rises and fades where the label stood) and the crowd flashes green for a gain, red for a
// loss; and the crowd's counter bumps whenever its number changes. Reads the crowd's runners
// and counter from the crowd manager. A scene without a RunFeedback shows none of it.
// Game time.
class RunFeedback final : public engine::Component {
public:
    // The pop: a template with a WorldText; its text and colour are the gate label's.
    engine::Ref<engine::GameObject> popPrefab;
    float popSeconds = 0.6f;
    // How much larger the pop grows by its end, and how far it rises (world units).
    float popGrowth = 0.9f;
    float popRise = 1.2f;
    engine::Color gainColor{0.35f, 1.0f, 0.45f, 1.0f};
    engine::Color lossColor{1.0f, 0.3f, 0.3f, 1.0f};
    // The flash: its length and how far the runners' colour goes towards the flash colour.
    float flashSeconds = 0.35f;
    float flashStrength = 0.7f;
    // The counter's bump: its size (a share of the counter's scale) and length.
    float bumpScale = 0.3f;
    float bumpSeconds = 0.25f;

    // The crowd passed a gate whose label is `label`; `gained` when the crowd did not shrink.
    // Goes to the scene's enabled RunFeedback; nothing when there is none.
    static void GatePassed(const engine::WorldText* label, bool gained);

    // The runners' tint `elapsed` seconds into a flash of `color`: white blended towards it
    // by `strength`, fading back to white over `seconds`.
    static engine::Color FlashTint(engine::Color color, float strength, float elapsed, float seconds);
    // The pop's scale factor and alpha at `t` (0..1) of its life.
    float PopScaleAt(float t) const;
    static float PopAlphaAt(float t);

    void Flash(engine::Color color);
    void Pop(const engine::WorldText& label);
    // Pops alive (tests).
    int PopCount() const { return static_cast<int>(pops_.size()); }
    // Counter bumps started so far (tests).
    int BumpCount() const { return bumps_; }

    ~RunFeedback() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<RunFeedback>& type);

private:
    struct LivePop {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 start;
        engine::Color color;
        float age = 0.0f;
    };
    static engine::Ref<RunFeedback>& Current();
    void StepFlash(float dt);
    void StepPops(float dt);
    void WatchCounter(float dt);
    void TintRunners(engine::Color tint);

    std::vector<LivePop> pops_;
    engine::Color flashColor_ = engine::Color::White();
    float flashElapsed_ = 0.0f;
    bool flashing_ = false;
    std::string lastCount_;
    bool counterSeen_ = false;
    float bumpAge_ = 1e9f;
    int bumps_ = 0;
};

}  // namespace game
