#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Tells the player, once a run, that progress is no longer being saved (the data folder
// was removed, the disk is full, the folder became read-only): the first failed save shows
// the notice with the reason and logs an error. The game plays on; what was saved before
// stays, and a later save that works writes everything kept in memory.
class SaveFailureNotice : public engine::Component {
public:
    void Update() override;
    static void Reflect(engine::TypeBuilder<SaveFailureNotice>& type);
    // Lets the next failure show the notice again (tests).
    static void ForgetShown() { shownThisRun_ = false; }

    engine::Ref<engine::GameObject> notice;
    engine::Ref<engine::Text> message;

private:
    static inline bool shownThisRun_ = false;
};

}  // namespace game
