#include "engine/input/Input.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// A press (down) or a release fed by the platform and not yet published.
struct Edge {
    bool down = false;
    Vector2 position;
};

struct PointerState {
    // Fed by the platform.
    bool fedHeld = false;
    Vector2 fedPosition;
    std::array<Edge, 16> queue{};
    int queued = 0;

    // Published by BeginFrame.
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;
};

PointerState state;

void Enqueue(Edge edge) {
    if (state.queued == static_cast<int>(state.queue.size())) {
        // Edges alternate, so dropping the two newest (a press and a release) keeps the
        // queue consistent with the fed state; only a flood of taps in one frame gets here.
        state.queued -= 2;
    }
    state.queue[static_cast<std::size_t>(state.queued++)] = edge;
}

Edge Dequeue() {
    const Edge first = state.queue[0];
    for (int i = 1; i < state.queued; ++i)
        state.queue[static_cast<std::size_t>(i - 1)] = state.queue[static_cast<std::size_t>(i)];
    --state.queued;
    return first;
}

}  // namespace

bool Input::GetPointerDown() { return state.down; }
bool Input::GetPointer() { return state.held; }
bool Input::GetPointerUp() { return state.up; }
Vector2 Input::PointerPosition() { return state.position; }

void Input::SetPointerState(bool held, Vector2 positionPixels) {
    state.fedPosition = positionPixels;
    if (held == state.fedHeld) return;
    state.fedHeld = held;
    Enqueue(Edge{held, positionPixels});
}

void Input::BeginFrame() {
    state.down = false;
    state.up = false;
    if (state.queued == 0) {
        state.held = state.fedHeld;
        state.position = state.fedPosition;
        return;
    }
    const Edge edge = Dequeue();
    state.down = edge.down;
    state.up = !edge.down;
    state.held = edge.down;
    state.position = state.queued > 0 ? edge.position : state.fedPosition;
}

void Input::Reset() { state = PointerState{}; }

}  // namespace engine
