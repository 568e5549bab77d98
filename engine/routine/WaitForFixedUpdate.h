#pragma once

namespace engine {

// `co_await WaitForFixedUpdate{};` waits for the next physics step. The engine steps
// physics once per frame, so this resumes exactly like NextFrame.
class WaitForFixedUpdate {};

}  // namespace engine
