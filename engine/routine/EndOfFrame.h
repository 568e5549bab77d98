#pragma once

namespace engine {

// `co_await EndOfFrame{};` resumes the routine at the end of the current frame, after
// rendering. Awaited during the end-of-frame step itself, it resumes at the next frame's end.
class EndOfFrame {};

}  // namespace engine
