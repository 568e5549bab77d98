#pragma once

#include <string_view>

namespace game {

// The most runners one crowd, the player's or an enemy's, ever holds: twice the largest
// crowd the benchmarks measure, so a frame still draws it. Gates, upgrades and authored
// enemy counts beyond it are clamped, never followed into hours of object creation.
constexpr int kMaxCrowd = 20000;

// `requested` with kMaxCrowd as its ceiling. The first time a request is cut for one
// `warned` flag, an error naming `who` and the number asked for is logged.
int ClampToMaxCrowd(int requested, bool& warned, std::string_view who);

}  // namespace game
