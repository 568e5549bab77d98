#pragma once

namespace engine {

// `co_await NextFrame{};` resumes the routine in the next frame's routine step (after every
// Update). Awaited during that step itself, it resumes one frame later, never twice a frame.
class NextFrame {};

}  // namespace engine
