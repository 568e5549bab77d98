/*
 * Turns a loss in play into one haptic request by looking up its length, strength and smallest
 * gap, with mute checked first.
 */
#include "game/audio/GameVibration.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Haptics.h"

namespace game {
namespace {

struct Pattern {
    float seconds;
    float strength;
    float minimumGapSeconds;
};

Pattern PatternOf(GameVibration kind) {
    switch (kind) {
        case GameVibration::GateLoss: return {0.12f, 0.7f, 0.0f};
        case GameVibration::RunnerLost: return {0.05f, 0.45f, 0.3f};
        case GameVibration::CrowdDied: return {0.35f, 1.0f, 0.0f};
    }
    // Reached only by a value outside the three enumerators, which then asks for zero length and
    // strength.
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace

void Vibrate(GameVibration kind) {
    if (engine::Audio::IsMuted()) return;
    const Pattern p = PatternOf(kind);
    engine::Haptics::Vibrate(p.seconds, p.strength, p.minimumGapSeconds);
}

}  // namespace game
