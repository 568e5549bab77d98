/*
 * Holds one process-wide pause flag and passes its changes to listeners in the order they were
 * added, since ids ascend and the map is sorted by id.
 */
#include "engine/platform/ApplicationState.h"

#include <map>

namespace engine {
namespace {

struct State {
    bool paused = false;
    int nextId = 1;
    std::map<int, ApplicationState::PauseListener> listeners;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

int ApplicationState::AddPauseListener(PauseListener listener) {
    const int id = Current().nextId++;
    Current().listeners.emplace(id, std::move(listener));
    return id;
}

void ApplicationState::RemovePauseListener(int id) { Current().listeners.erase(id); }

void ApplicationState::SetPaused(bool paused) {
    if (Current().paused == paused) return;
    // Set before anyone is told, so a listener calling IsPaused sees the new state.
    Current().paused = paused;
    // A listener may remove itself or others while being told.
    const auto snapshot = Current().listeners;
    for (const auto& [id, listener] : snapshot) {
        // Skips listeners removed during this round; ones added during it wait for the next
        // change.
        if (Current().listeners.contains(id) && listener) listener(paused);
    }
}

bool ApplicationState::IsPaused() { return Current().paused; }

void ApplicationState::Reset() { Current() = State{}; }

}  // namespace engine
