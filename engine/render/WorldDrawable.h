#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RenderContext;

// Base of the components that draw into the 3D picture (sprites, meshes, particles, world
// text). While one is enabled on an active object of a live scene it is on the list of
// drawables, which the renderer walks once a frame calling Collect, in the order they were
// enabled.
class WorldDrawable : public Component {
public:
    ~WorldDrawable() override;

    // Adds this frame's shapes to `context`.
    virtual void Collect(RenderContext& context) const = 0;

    // Calls `visit(drawable)` for every enabled drawable on an active object, in the order
    // they were enabled. `visit` must not enable or disable drawables.
    template <typename Visit>
    static void ForEachEnabled(Visit&& visit) {
        Compact();
        for (WorldDrawable* drawable : List()) visit(*drawable);
    }
    // Drawables on the list now (tests and benchmarks).
    static size_t EnabledCount();
    // Places the list holds, the gaps left by drawables taken off it included (leak checks).
    static size_t ListedPlaces() { return List().size(); }

    void OnEnable() final;
    void OnDisable() final;

protected:
    WorldDrawable() = default;

private:
    static std::vector<WorldDrawable*>& List();
    // Closes the gaps left by drawables taken off the list, keeping the order.
    static void Compact();
    void Leave();

    // 32 bits: every runner of a crowd is a drawable, and this fits beside Component's flags.
    static constexpr uint32_t kNotListed = UINT32_MAX;
    uint32_t listIndex_ = kNotListed;
};

}  // namespace engine
