/*
 * Checks the save store through its static calls and, in places, through the bytes and files it
 * leaves on disk. The usual path is save, Reopen, load: the reopen drops what the store holds in
 * memory, so the loaded value has to come from save.json. Typed loads return an optional, which
 * makes a missing key and a key of another type look the same, and the logged errors tell a quiet
 * miss from a reported one. Tests that loop over cases remove the file before opening, so that no
 * case sees a key left by the one before.
 */
#include "SaveStoreFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine::testing {
namespace {

using nlohmann::json;

TEST_F(SaveStoreTest, EveryValueTypeReadsBackAfterReopen) {
    // The second record holds an empty list, which has to come back as an empty array and not as
    // null or a missing field.
    const json processDatas =
        json::array({json{{"jobComplete", {true, false, true}}}, json{{"jobComplete", json::array()}}});
    SaveStore::Open(folder);
    SaveStore::SaveBool("isGameOver", true);
    SaveStore::SaveBool("isFirstFinished", false);
    SaveStore::SaveInt("coin", std::numeric_limits<int32_t>::max());
    SaveStore::SaveInt("choicedTribe", std::numeric_limits<int32_t>::min());
    SaveStore::SaveFloat("fillAmount", 0.35f);
    SaveStore::SaveRecords("processDatas", processDatas);
    SaveStore::SaveRecords("tribeDatas", json::array());

    Reopen();

    EXPECT_EQ(SaveStore::LoadBool("isGameOver"), true);
    EXPECT_EQ(SaveStore::LoadBool("isFirstFinished"), false);
    EXPECT_EQ(SaveStore::LoadInt("coin"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(SaveStore::LoadInt("choicedTribe"), std::numeric_limits<int32_t>::min());
    // 0.35 has no exact binary form, so exact equality shows that no digits were lost in the text.
    EXPECT_EQ(SaveStore::LoadFloat("fillAmount"), 0.35f);
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), processDatas);
    EXPECT_EQ(SaveStore::LoadRecords("tribeDatas"), json::array());
    EXPECT_TRUE(Errors().empty());
}

// JSON numbers have no form for infinity or NaN, so this fails for a store that writes floats as
// plain numbers. The finite cases cover the smallest denormal, both ends of the range and values
// that need many digits.
TEST_F(SaveStoreTest, FloatsReadBackBitForBit) {
    const float cases[] = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    SaveStore::Open(folder);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SaveStore::SaveFloat("f" + std::to_string(i), cases[i]);
    }
    SaveStore::SaveFloat("nan", std::numeric_limits<float>::quiet_NaN());

    Reopen();

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i]);
        const auto loaded = SaveStore::LoadFloat("f" + std::to_string(i));
        ASSERT_TRUE(loaded.has_value());
        // Comparing bits catches a lost sign: -0.0f is 0x80000000 and 0.0f is 0, yet == calls them
        // equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(*loaded), std::bit_cast<uint32_t>(cases[i]));
    }
    const auto nan = SaveStore::LoadFloat("nan");
    ASSERT_TRUE(nan.has_value());
    // NaN is unequal to itself, so it is kept out of the table above and only its being NaN is
    // checked, not its bits.
    EXPECT_TRUE(std::isnan(*nan));
    EXPECT_TRUE(Errors().empty());
}

// ---- Types are kept: reading a key as another type finds nothing ----

enum class Kind { Bool, Int, Float, Records };
// The type tests loop over this list, so a kind added to the enum is not covered until it is added
// here.
constexpr Kind kAllKinds[] = {Kind::Bool, Kind::Int, Kind::Float, Kind::Records};

// The names serve as save keys as well as trace text, so they must differ, or one kind's save
// would replace another's.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::Records: return "records";
    }
    return "?";
}

// Values chosen so that a store converting between types would find something: 1, 1.0
// and true all look alike to a loose reader.
void SaveAs(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Bool: SaveStore::SaveBool(key, true); break;
        case Kind::Int: SaveStore::SaveInt(key, 1); break;
        case Kind::Float: SaveStore::SaveFloat(key, 1.0f); break;
        case Kind::Records: SaveStore::SaveRecords(key, json::array({1})); break;
    }
}

// Reports only whether a value was found; what the value is does not matter to the type check.
bool LoadsAs(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Bool: return SaveStore::LoadBool(key).has_value();
        case Kind::Int: return SaveStore::LoadInt(key).has_value();
        case Kind::Float: return SaveStore::LoadFloat(key).has_value();
        case Kind::Records: return SaveStore::LoadRecords(key).has_value();
    }
    return false;
}

// Four saved kinds read as four kinds give 16 pairs, of which only the 4 matching ones may find a
// value. An int 1 read as a float, for example, must come back empty.
TEST_F(SaveStoreTest, KeyReadAsAnotherTypeCountsAsMissing) {
    SaveStore::Open(folder);
    for (Kind saved : kAllKinds) SaveAs(saved, KindName(saved));

    // The same pairs run again after a reopen, because 1 and 1.0 could still be told apart in
    // memory and become the same in the file. The order matters: false has to come first, while
    // the store still holds this run's values.
    for (bool afterReopen : {false, true}) {
        if (afterReopen) Reopen();
        for (Kind saved : kAllKinds) {
            for (Kind read : kAllKinds) {
                SCOPED_TRACE(std::string("saved ") + KindName(saved) + ", read " + KindName(read) +
                             (afterReopen ? ", after reopen" : ""));
                EXPECT_EQ(LoadsAs(read, KindName(saved)), read == saved);
            }
        }
    }
}

TEST_F(SaveStoreTest, SaveReplacesAValueOfAnyType) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("stage", 4);
    SaveStore::SaveBool("stage", true);
    EXPECT_EQ(SaveStore::LoadInt("stage"), std::nullopt);
    EXPECT_EQ(SaveStore::LoadBool("stage"), true);

    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("stage"), std::nullopt);
    EXPECT_EQ(SaveStore::LoadBool("stage"), true);

    // Here an int replaces a bool that was read from the file. Of two saves in a row the last one
    // counts, so 6 is expected and the bool is gone.
    SaveStore::SaveInt("stage", 5);
    SaveStore::SaveInt("stage", 6);
    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("stage"), 6);
    EXPECT_EQ(SaveStore::LoadBool("stage"), std::nullopt);
}

TEST_F(SaveStoreTest, KeyExistsOnceAnyValueWasSaved) {
    SaveStore::Open(folder);
    EXPECT_FALSE(SaveStore::KeyExists("Ninja"));
    EXPECT_FALSE(SaveStore::KeyExists(""));

    // A false value still makes the key exist: unlock keys are tested for existence only.
    SaveStore::SaveBool("Ninja", false);
    EXPECT_TRUE(SaveStore::KeyExists("Ninja"));

    Reopen();
    EXPECT_TRUE(SaveStore::KeyExists("Ninja"));
    // Near misses: a longer key, another case and a shorter key must not match "Ninja".
    EXPECT_FALSE(SaveStore::KeyExists("NinjaisClear"));
    EXPECT_FALSE(SaveStore::KeyExists("ninja"));
    EXPECT_FALSE(SaveStore::KeyExists("Ninj"));
}

TEST_F(SaveStoreTest, LoadIntWithDefaultFallsBackOnlyWhenNoIntIsStored) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*save)();
        int expected;
    };
    const Case cases[] = {
        {"nothing saved", [] {}, 1000},
        {"an int", [] { SaveStore::SaveInt("chibiOpen", 1200); }, 1200},
        {"zero", [] { SaveStore::SaveInt("chibiOpen", 0); }, 0},
        {"a float", [] { SaveStore::SaveFloat("chibiOpen", 1200.0f); }, 1000},
        {"a bool", [] { SaveStore::SaveBool("chibiOpen", true); }, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed here, by SetUp or by the end of the previous case, so the file can
        // go without the store still holding its keys. On the first pass there is no file, and
        // remove then just returns false.
        std::filesystem::remove(SaveFile());
        SaveStore::Open(folder);
        c.save();
        Reopen();
        // A stored 0 is a real value and comes back as 0, while a float 1200.0 is not converted
        // and gives 1000.
        EXPECT_EQ(SaveStore::LoadInt("chibiOpen", 1000), c.expected);
        SaveStore::Close();
    }
}

TEST_F(SaveStoreTest, LoadIntInRangeTreatsAValueOutsideAsMissingAndSaysSoOnce) {
    struct Case {
        const char* name;
        int saved;
        int expected;
    };
    // Both bounds belong to the range, so 1 and 28 are kept while 0 and 29 give the default 5. The
    // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"lowest", 1, 1}, {"highest", 28, 28},        {"below", 0, 5},
        {"above", 29, 5}, {"int max", 2147483647, 5}, {"int min", -2147483647 - 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(SaveFile());
        SaveStore::Open(folder);
        SaveStore::SaveInt("tesmSize", c.saved);
        Reopen();
        // Cleared after the reopen, so the count below covers just the two ranged loads.
        ClearErrors();
        EXPECT_EQ(SaveStore::LoadIntInRange("tesmSize", 5, 1, 28), c.expected);
        EXPECT_EQ(SaveStore::LoadIntInRange("tesmSize", 5, 1, 28), c.expected);
        // This works because 5 is not among the saved values: expected equals saved only where the
        // range accepted the value.
        const bool inRange = c.expected == c.saved;
        // Two loads of the same bad value, but a single error.
        EXPECT_EQ(Errors().size(), inRange ? 0u : 1u);
        // The stored value is left for whoever wants to look at it.
        EXPECT_EQ(SaveStore::LoadInt("tesmSize"), c.saved);
        SaveStore::Close();
    }
    // This opens the file of the last case, which has no key of this name, so the default is
    // returned.
    SaveStore::Open(folder);
    EXPECT_EQ(SaveStore::LoadIntInRange("missing", 5, 1, 28), 5);
}

TEST_F(SaveStoreTest, RecordsMustBeAJsonArray) {
    const json processDatas = json::array({json{{"jobComplete", {false}}}});
    SaveStore::Open(folder);
    SaveStore::SaveRecords("processDatas", processDatas);

    // An object instead of an array: the save is refused with one error and the earlier records
    // stay in place.
    SaveStore::SaveRecords("processDatas", json{{"jobComplete", {true}}});

    EXPECT_EQ(Errors().size(), 1u);
    Reopen();
    EXPECT_EQ(SaveStore::LoadRecords("processDatas"), processDatas);
}

TEST_F(SaveStoreTest, RecordsWithInvalidTextDoNotBreakTheFile) {
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 9);
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default,
    // which would stop the file from being written. The space after it ends the hex escape, which
    // would otherwise take in the b.
    EXPECT_NO_THROW(SaveStore::SaveRecords("names", json::array({std::string("bad \xff byte")})));

    Reopen();
    EXPECT_EQ(SaveStore::LoadInt("coin"), 9);
    const auto names = SaveStore::LoadRecords("names");
    ASSERT_TRUE(names.has_value());
    // Only the number of entries is checked; the text may come back with the bad byte changed.
    EXPECT_EQ(names->size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

// ---- Open, Close and calls outside them ----

TEST_F(SaveStoreTest, OpenCreatesMissingFoldersAndKeepsTheFileInside) {
    const std::filesystem::path nested = folder / "a" / "b";
    SaveStore::Open(nested);
    EXPECT_TRUE(SaveStore::IsOpen());
    EXPECT_EQ(SaveStore::FilePath().parent_path(), nested);
    EXPECT_TRUE(SaveStore::FilePath().is_absolute());

    SaveStore::SaveInt("coin", 1);
    // One save is enough to create the file, without a Flush or Close.
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveStore::FilePath()));

    SaveStore::Close();
    EXPECT_FALSE(SaveStore::IsOpen());
    EXPECT_TRUE(SaveStore::FilePath().empty());
}

// Syncing once a run: every save still replaces the file whole at once, so a later start
// reads the last one; a sync that fails is a save that did not reach the disk, reported
// like a failed write, and a later sync that works clears it.
TEST_F(SaveStoreTest, OnFlushSavesAreWrittenEachTimeAndAFailedSyncIsUnsavedProgress) {
    SaveStore::SetSyncPolicy(SaveStore::SyncPolicy::OnFlush);
    SaveStore::Open(folder);
    SaveStore::SaveInt("coin", 7);
    SaveStore::SaveBool("steerTaught", true);
    // Read straight from disk before the first Flush, since a load could be answered from memory.
    EXPECT_NE(ReadText(SaveFile()).find("\"coin\""), std::string::npos);
    EXPECT_NE(ReadText(SaveFile()).find("\"steerTaught\""), std::string::npos);
    // Nothing but the save file may be left after a save, such as a temporary file.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"save.json"});
    SaveStore::Flush();
    EXPECT_FALSE(SaveStore::HasUnsavedProgress());
    EXPECT_TRUE(Errors().empty());

    SaveStore::SaveInt("coin", 8);
    std::filesystem::remove(SaveFile());  // gone before it was synced
    SaveStore::Flush();
    EXPECT_TRUE(SaveStore::HasUnsavedProgress());
    EXPECT_EQ(SaveStore::WriteFailures(), 1);
    EXPECT_NE(SaveStore::LastWriteFailure().find("save.json"), std::string::npos);
    ASSERT_EQ(Errors().size(), 1u);
    SaveStore::Flush();  // nothing written since: nothing to report again
    EXPECT_EQ(SaveStore::WriteFailures(), 1);

    SaveStore::SaveInt("coin", 9);
    SaveStore::Close();  // syncs the last save
    EXPECT_FALSE(SaveStore::HasUnsavedProgress());
    SaveStore::SetSyncPolicy(SaveStore::SyncPolicy::EverySave);
    SaveStore::Open(folder);
    EXPECT_EQ(SaveStore::LoadInt("coin"), 9);
    // Still the one error from the failed sync: the later save, Close and Open added none.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SaveStoreTest, BeforeOpenTheStoreIsInMemoryAndComplainsOnce) {
    SaveStore::SaveInt("coin", 5);
    SaveStore::SaveBool("isReview", true);
    // Without a folder, saved values can still be loaded, and two saves lead to one error in
    // total.
    EXPECT_EQ(SaveStore::LoadInt("coin"), 5);
    EXPECT_TRUE(SaveStore::KeyExists("isReview"));
    EXPECT_FALSE(SaveStore::IsOpen());
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(FolderEntries(folder).empty());

    // Opening starts from the file: what was kept in memory is gone.
    SaveStore::Open(folder);
    EXPECT_FALSE(SaveStore::KeyExists("coin"));
    EXPECT_EQ(Errors().size(), 1u);
}

// 4 threads with 25 keys each give 100 values, and a save that overwrote another thread's work
// would leave gaps. Each value names its origin: thread 2, key 7 is stored under "t2k7" as 2007.
TEST_F(SaveStoreTest, SavesFromSeveralThreadsAllLand) {
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 25;
    SaveStore::Open(folder);
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because the loop variable moves on while the
        // thread runs.
        threads.emplace_back([t] {
            for (int k = 0; k < kKeysPerThread; ++k) {
                SaveStore::SaveInt("t" + std::to_string(t) + "k" + std::to_string(k), t * 1000 + k);
            }
        });
    }
    for (auto& thread : threads) thread.join();

    Reopen();
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeysPerThread; ++k) {
            EXPECT_EQ(SaveStore::LoadInt("t" + std::to_string(t) + "k" + std::to_string(k)), t * 1000 + k);
        }
    }
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace engine::testing
