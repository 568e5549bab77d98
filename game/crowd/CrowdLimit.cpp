/*
 * Cuts a requested runner count down to the crowd ceiling: 20001 becomes 20000, while zero and
 * negative requests pass through unchanged.
 */
#include "game/crowd/CrowdLimit.h"

#include "engine/core/Log.h"

namespace game {

int ClampToMaxCrowd(int requested, bool& warned, std::string_view who) {
    if (requested <= kMaxCrowd) return requested;
    if (!warned) {
        warned = true;
        engine::Log::Error("{0} asked for {1} runners; a crowd holds at most {2}, so it gets {2}.", who, requested,
                           kMaxCrowd);
    }
    return kMaxCrowd;
}

}  // namespace game
