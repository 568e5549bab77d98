/*
 * Checks how command-line words become an AppOptions value or an error text. ParseAppOptions hands
 * back both in one result: Ok() tells which to use, and nothing is thrown for a bad command line.
 * The first test walks through the modes, the defaults and the values that options store. The
 * second is a table of refused lines, each with a piece of the message the user must see, so a
 * change of wording in the parser has to be matched here.
 */
#include <gtest/gtest.h>

#include "app/startup/AppOptions.h"

using app::AppOptions;
using app::ParseAppOptions;
using Args = std::vector<std::string>;

TEST(AppOptions, ReadsEveryModeAndOption) {
    EXPECT_EQ(ParseAppOptions({}).options.mode, AppOptions::Mode::Window);
    EXPECT_EQ(ParseAppOptions({"--help"}).options.mode, AppOptions::Mode::Help);
    EXPECT_EQ(ParseAppOptions({"--bot", "--runs", "3", "--headless"}).options.mode, AppOptions::Mode::Bot);
    EXPECT_EQ(ParseAppOptions({"simulate", "--runs", "3", "--out", "o"}).options.mode, AppOptions::Mode::Simulate);
    // The same two options come in the other order than in the line above, so neither order may
    // matter.
    const AppOptions simulate = ParseAppOptions({"simulate", "--out", "report", "--runs", "5000"}).options;
    EXPECT_EQ(simulate.runs, 5000);
    EXPECT_EQ(simulate.out, "report");
    // One run is the default when --bot is given without --runs.
    EXPECT_EQ(ParseAppOptions({"--bot"}).options.runs, 1);
    // It is --players that makes a simulation one of many players; a high --runs, here 5000, does
    // not.
    EXPECT_FALSE(simulate.ManyPlayers());

    // The words are parsed once and the result kept, so that a refusal stops the test with the
    // parser's own message before any field is compared.
    const auto many = ParseAppOptions({"simulate", "--players", "40", "--jobs", "8", "--shard", "2/3", "--out", "o"});
    ASSERT_TRUE(many.Ok()) << many.error;
    EXPECT_TRUE(many.options.ManyPlayers());
    EXPECT_EQ(many.options.players, 40);
    EXPECT_EQ(many.options.jobs, 8);
    // A shard is counted from 1 and stored as written: 2/3 gives index 2 of 3, not 1. Code that
    // uses shardIndex as an offset has to subtract one itself.
    EXPECT_EQ(many.options.shardIndex, 2);
    EXPECT_EQ(many.options.shardCount, 3);
    // Zero stands for a --jobs that was not given. It cannot be typed, since --jobs 0 is refused
    // in the table below.
    EXPECT_EQ(ParseAppOptions({"simulate", "--players", "2", "--out", "o"}).options.jobs, 0) << "every core";
    EXPECT_TRUE(ParseAppOptions({"simulate", "--worker", "--out", "o"}).options.worker);
    const auto compare = ParseAppOptions({"simulate", "compare", "a", "b"});
    ASSERT_TRUE(compare.Ok()) << compare.error;
    EXPECT_EQ(compare.options.simulateAction, AppOptions::SimulateAction::Compare);
    // The folders keep the order in which they were typed.
    EXPECT_EQ(compare.options.reportFolders, (std::vector<std::filesystem::path>{"a", "b"}));
    const auto merge = ParseAppOptions({"simulate", "merge", "out", "s1", "s2", "s3"});
    ASSERT_TRUE(merge.Ok()) << merge.error;
    EXPECT_EQ(merge.options.simulateAction, AppOptions::SimulateAction::Merge);
    // The folder for the joined report is stored in the same list as its sources: out, s1, s2 and
    // s3 make four.
    EXPECT_EQ(merge.options.reportFolders.size(), 4u);

    const auto parsed = ParseAppOptions({"--script", "run.chibi", "--headless", "--seed", "4294967295", "--save-dir",
                                         "s", "--screenshot-dir", "shots", "--services", "svc.json", "--content", "c",
                                         "--art-cache", "art"});
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // This reference points into parsed, which therefore has to live as long as o is used.
    const AppOptions& o = parsed.options;
    EXPECT_EQ(o.mode, AppOptions::Mode::Script);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "run.chibi");
    // 4294967295 is 2^32 - 1, the largest seed a 32-bit unsigned number holds; one more is refused
    // below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.servicesFile, "svc.json");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.artCacheDir, "art");
    // The seed is optional, so that no seed can be told from a seed of 0.
    EXPECT_FALSE(ParseAppOptions({"--save-dir", "s"}).options.seed.has_value());
    EXPECT_FALSE(o.verbose);
    EXPECT_TRUE(ParseAppOptions({"--verbose"}).options.verbose);
    // Zero means that no frame limit was asked for; --frames 0 itself is refused.
    EXPECT_EQ(ParseAppOptions({}).options.quitAfterFrames, 0);
    EXPECT_EQ(ParseAppOptions({"--frames", "30"}).options.quitAfterFrames, 30);
    EXPECT_EQ(ParseAppOptions({"--bot", "--frames", "5"}).options.quitAfterFrames, 5);
}

TEST(AppOptions, RefusesBadCommandLinesWithAMessage) {
    struct Case {
        Args arguments;
        const char* message;
    };
    // Limits are tried on both sides of the range: --runs accepts 1 to 5000, so 0 and 5001 fail,
    // and a shard K/N needs K from 1 to N, so 0/3, 4/3 and 1/0 fail. Options that clash are given
    // in both orders, because the refusal must not depend on which one is read first.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "seven"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--save-dir"}, "--save-dir needs a value"},
        {{"--art-cache"}, "--art-cache needs a value"},
        {{"--script", "a.chibi"}, "--script runs only with --headless"},
        {{"--headless"}, "--headless needs --script"},
        {{"--bot", "--headless", "--script", "a.chibi"}, "cannot be combined"},
        {{"--headless", "--script", "a.chibi", "--bot"}, "cannot be combined"},
        {{"simulate", "--bot"}, "cannot be combined"},
        {{"play"}, "unknown option \"play\""},
        {{"--bot", "--runs", "0"}, "--runs needs a whole number from 1 to 5000, not \"0\""},
        {{"--bot", "--runs", "5001"}, "--runs needs a whole number from 1 to 5000"},
        {{"--bot", "--runs", "many"}, "--runs needs a whole number from 1 to 5000, not \"many\""},
        {{"--bot", "--runs", "2.5"}, "--runs needs a whole number"},
        {{"--bot", "--runs"}, "--runs needs a value"},
        {{"--runs", "3"}, "--runs is an option of --bot and simulate"},
        {{"--bot", "--out", "o"}, "--out is an option of simulate"},
        {{"simulate", "--runs", "3"}, "simulate needs --out DIR"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not \"0\""},
        {{"--frames", "soon"}, "--frames needs a whole number"},
        {{"--bot", "--headless", "--frames", "3"}, "--frames is an option of the window"},
        {{"simulate", "--players", "3", "--shard", "0/3", "--out", "o"}, "--shard needs K/N"},
        {{"simulate", "--players", "3", "--shard", "4/3", "--out", "o"}, "not \"4/3\""},
        {{"simulate", "--players", "3", "--shard", "x", "--out", "o"}, "not \"x\""},
        {{"simulate", "--players", "3", "--shard", "1/0", "--out", "o"}, "--shard needs K/N"},
        {{"simulate", "--players", "3", "--shard", "1/", "--out", "o"}, "--shard needs K/N"},
        {{"simulate", "--players", "0", "--out", "o"}, "--players needs a whole number from 1 to 100000"},
        {{"simulate", "--players", "2", "--jobs", "0", "--out", "o"}, "--jobs needs a whole number from 1"},
        {{"simulate", "--jobs", "2", "--out", "o"}, "--jobs and --shard need --players P"},
        {{"simulate", "--shard", "1/2", "--out", "o"}, "--jobs and --shard need --players P"},
        {{"simulate", "--players", "2", "--save-dir", "s", "--out", "o"}, "--save-dir cannot be combined"},
        {{"--bot", "--players", "2"}, "are options of simulate"},
        {{"simulate", "compare", "a"}, "simulate compare needs two report folders"},
        {{"simulate", "compare", "a", "b", "c"}, "simulate compare needs two report folders"},
        {{"simulate", "merge", "out"}, "simulate merge needs the folder for the joined report"},
        {{"simulate", "merge", "out", "s1", "--players", "2"}, "take report folders only"},
    };
    // EXPECT rather than ASSERT lets the loop go on, so one run shows every row that fails.
    for (const Case& c : cases) {
        const auto parsed = ParseAppOptions(c.arguments);
        EXPECT_FALSE(parsed.Ok()) << c.message;
        // Only a part of the message is compared. A row may therefore leave out the tail, such as
        // the value that was typed.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}
