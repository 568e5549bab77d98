#pragma once

namespace engine::detail {

// What a suspended routine is waiting for; set by the awaiters, read by the scheduler.
enum class WaitKind {
    None,         // running, or not suspended on a wait
    NextFrame,    // the next frame's routine step
    EndOfFrame,   // the end of the frame (the end-of-frame step)
    GameSeconds,  // a deadline on the game-time clock
    RealSeconds,  // a deadline on the unscaled clock
};

}  // namespace engine::detail
