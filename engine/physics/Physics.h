#pragma once

namespace engine {

// The trigger service: the layer matrix and the per-frame overlap step. Main thread only.
class Physics {
public:
    static constexpr int kLayerCount = 32;  // layers are 0..31

    // Switches collisions between layers `layerA` and `layerB` off (or back on). Takes
    // effect at the next Step: pairs that were touching then leave. Layers outside 0..31
    // are refused with a logged error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // True when the two layers never meet; false for layers outside 0..31.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Finds the pairs of colliders that overlap now and sends OnTriggerEnter for pairs that
    // began and OnTriggerExit for pairs that ended, leaves first, in a fixed order. A
    // collider disabled, deactivated or destroyed while overlapping sends nothing more.
    // Handlers may move, disable or destroy objects and create colliders; what they change
    // is seen at the next Step. The frame loop calls it after Start and before Update.
    static void Step();

    // Forgets the layer matrix and every pair; colliders stay registered (tests, shutdown).
    static void Reset();
};

}  // namespace engine
