#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a many-player simulation plays: every player's seed, how many runs each plays, which
// share of the players this process plays and on what content. Written into the report as
// simulation.txt, so that shares can be checked against each other before they are joined.
struct SimulationPlan {
    uint32_t seed = 0;    // player 0's seed; the others' are derived from it (PlayerSeed)
    int players = 1;      // players in the whole simulation, every share together
    int runs = 1;         // runs each player plays
    int shardIndex = 1;   // this share, 1..shardCount
    int shardCount = 1;   // shares the players are split into
    std::string content;  // fingerprint of the content folder played (ContentFingerprint)

    // Player 0 plays `seed` itself; player i > 0 the low 32 bits of SplitMix64(seed * 2^32 + i),
    // so nearby base seeds and nearby players still play unrelated runs.
    static uint32_t PlayerSeed(uint32_t seed, int player);
    // Whether this share plays player `player`: i mod shardCount == shardIndex - 1.
    bool PlaysPlayer(int player) const { return player % shardCount == shardIndex - 1; }
    // The players of this share, in order.
    std::vector<int> SharePlayers() const;
    // The same simulation, whatever the share: same seed, players, runs and content.
    bool SameSimulationAs(const SimulationPlan& other) const;

    // simulation.txt: a header line, then "key value" lines in a fixed order.
    std::string ManifestText() const;
    // Reads ManifestText's form; anything else (a missing or extra line, a bad number, a
    // share outside 1..N) gives nullopt and the reason in `error`.
    static std::optional<SimulationPlan> FromManifest(const std::string& text, std::string& error);

    // A hex FNV-1a hash of every regular file under `folder` (names and bytes, in name
    // order): two shares played the same prices and levels when their fingerprints agree.
    static std::string ContentFingerprint(const std::filesystem::path& folder);
    // "players/007": a player's folder inside a report.
    static std::filesystem::path PlayerFolder(int player);
};

}  // namespace app
