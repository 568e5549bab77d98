/*
 * Checks how a simulation is divided and identified: a seed for each player, a share of the
 * players for each shard, a manifest that describes the plan, and a fingerprint of the content
 * folder. A plan's fields feed both SharePlayers and ManifestText, and FromManifest rebuilds the
 * plan or gives an error. The manifest carries the content value as 16 characters, the length
 * ContentFingerprint returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/bot/SimulationPlan.h"

using app::SimulationPlan;

TEST(SimulationPlan, PlayerZeroPlaysTheSeedAndTheOthersUnrelatedOnes) {
    // The last seed is the largest 32-bit value, where adding a player's index would wrap round.
    for (const uint32_t seed : {0u, 1u, 5u, 4294967295u}) {
        EXPECT_EQ(SimulationPlan::PlayerSeed(seed, 0), seed);
        std::set<uint32_t> seeds;
        // The set drops duplicates, so a size of 1000 proves that no two players share a seed.
        for (int player = 0; player < 1000; ++player) seeds.insert(SimulationPlan::PlayerSeed(seed, player));
        EXPECT_EQ(seeds.size(), 1000u) << "every player of seed " << seed << " plays a seed of its own";
    }
    // Neighbouring base seeds do not share their players' seeds shifted by one.
    EXPECT_NE(SimulationPlan::PlayerSeed(1, 2), SimulationPlan::PlayerSeed(2, 1));
    // Rules out plain addition, which would give 1 + 1 = 2 here and 3 for both players compared
    // above.
    EXPECT_NE(SimulationPlan::PlayerSeed(1, 1), 2u);
}

TEST(SimulationPlan, SharesSplitThePlayersByRemainderAndCoverThemOnce) {
    // Seven players in 3 shares fall as 0, 3, 6 then 1, 4 then 2, 5. With 9 shares the last two
    // are empty, which is allowed.
    for (const int shards : {1, 2, 3, 7, 9}) {
        std::vector<int> seen(7, 0);
        for (int share = 1; share <= shards; ++share) {
            SimulationPlan plan;
            plan.players = 7;
            plan.shardIndex = share;
            plan.shardCount = shards;
            for (const int player : plan.SharePlayers()) {
                // Shares count from 1 but remainders from 0, hence the minus one.
                EXPECT_EQ(player % shards, share - 1);
                EXPECT_TRUE(plan.PlaysPlayer(player));
                ++seen[static_cast<size_t>(player)];
            }
        }
        // A 0 would be a player nobody plays, a 2 one played by two shares.
        EXPECT_EQ(seen, std::vector<int>(7, 1)) << shards << " shares";
    }
}

TEST(SimulationPlan, TheManifestReadsBackAndADamagedOneIsRefused) {
    SimulationPlan plan;
    plan.seed = 4294967295u;
    plan.players = 12;
    plan.runs = 50;
    plan.shardIndex = 3;
    plan.shardCount = 4;
    plan.content = "0123456789abcdef";
    const std::string text = plan.ManifestText();
    EXPECT_EQ(text,
              "chibiroad simulation 1\nseed 4294967295\nplayers 12\nruns 50\nshard 3/4\ncontent 0123456789abcdef\n");
    std::string error;
    const auto read = SimulationPlan::FromManifest(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ManifestText(), text);
    EXPECT_TRUE(read->SameSimulationAs(plan));

    struct Case {
        std::string from;
        std::string to;
        const char* error;
    };
    // Each case changes one piece of the good text. They cover the first seed past 32 bits, fewer
    // than one player, a run count over the limit, a shard outside 1 to its count, a short
    // fingerprint, a lost final newline and a missing line.
    const Case damaged[] = {
        {"chibiroad simulation 1", "chibiroad simulation 2", "is not the manifest"},
        {"seed 4294967295", "seed 4294967296", "bad seed"},
        {"seed 4294967295", "seed -1", "bad seed"},
        {"players 12", "players 0", "bad players"},
        {"runs 50", "runs 5001", "bad runs"},
        {"runs 50", "runs fifty", "bad runs"},
        {"shard 3/4", "shard 5/4", "bad shard"},
        {"shard 3/4", "shard 0/4", "bad shard"},
        {"shard 3/4", "shard 3", "bad shard"},
        {"content 0123456789abcdef", "content 0123", "bad content"},
        {"content 0123456789abcdef\n", "content 0123456789abcdef", "is not the manifest"},
        {"runs 50\n", "", "is not the manifest"},
    };
    for (const Case& c : damaged) {
        std::string changed = text;
        // The text to replace must occur in the manifest: a failed search would make replace
        // throw.
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        EXPECT_FALSE(SimulationPlan::FromManifest(changed, error)) << changed;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SimulationPlan, TheContentFingerprintChangesWithANameOrAByte) {
    const auto folder = std::filesystem::temp_directory_path() / "chibi_plan_content_test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "tables");
    std::ofstream(folder / "tables" / "Prices.json") << "{\"price\": 1000}";
    std::ofstream(folder / "app.json") << "{}";
    const std::string first = SimulationPlan::ContentFingerprint(folder);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(SimulationPlan::ContentFingerprint(folder), first);
    // The new price has as many digits as the old, so the file's size stays the same and only its
    // bytes can change the fingerprint.
    std::ofstream(folder / "tables" / "Prices.json") << "{\"price\": 1200}";
    const std::string priced = SimulationPlan::ContentFingerprint(folder);
    EXPECT_NE(priced, first);
    std::filesystem::rename(folder / "tables" / "Prices.json", folder / "tables" / "Price.json");
    // Compared with the fingerprint taken just before the rename, so the name is the one
    // difference.
    EXPECT_NE(SimulationPlan::ContentFingerprint(folder), priced);
    std::filesystem::remove_all(folder);
}
