/*
 * Checks the file cache that spares the art painter its work, by comparing painted sprites with
 * those read back. A typical load test paints and writes the cache, copies the sprites with
 * Snapshot, spoils the library's own with Scribble and loads again. The sprites must then be
 * restored, and the log tells whether the cache or the painter did it. Damage is done by plain
 * edits or by Forge, which repairs the checksum so that it cannot give the change away. Further
 * tests cover the hash, the default folder and several processes writing at once.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/ArtCache.h"
#include "engine/art/ArtHash.h"
#include "engine/art/ArtRecipes.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ContentError.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Two files, a base extended from the other file, variants and text: every path the
// painter takes from recipe to sprite.
constexpr const char* kBase = R"({"sprites": [
    {"name": "t_cache_base", "abstract": true, "size": [24, 20], "pivot": [0.5, 0], "unitsPerPixel": 0.02,
     "shapes": [{"circle": [12, 10, 8], "fill": "body", "outline": "#101010"}]}]})";
// Only three sprites come out of the two files: the abstract base gives none, and the card gives
// its variants Low and High but none under its bare name.
constexpr const char* kCards = R"({"sprites": [
    {"name": "t_cache_card", "extends": "t_cache_base", "palette": {"body": "#FF0000"},
     "variants": {"Low": {"palette": {"body": "#00FF00"}},
                  "High": {"shapes": [{"text": "7", "at": [12, 10], "size": 12, "fill": "#FFFFFF"}]}}},
    {"name": "t_cache_plain", "size": [8, 6], "shapes": [{"rect": [0, 0, 8, 6], "fill": "#3366CC"}]}]})";
const std::vector<std::string> kMade = {"t_cache_card_High", "t_cache_card_Low", "t_cache_plain"};

// A copy of what makes up a sprite, detached from the library. The defaulted comparison is exact,
// for the floats as well as for each pixel byte, so a cache that rounded a value would be noticed.
struct Painted {
    int width = 0, height = 0;
    float pivotX = 0, pivotY = 0, unitsPerPixel = 0;
    std::vector<uint8_t> pixels;
    bool operator==(const Painted&) const = default;
};

Painted PaintedAs(const engine::Sprite& sprite) {
    return {sprite.Width(), sprite.Height(), sprite.pivot.x, sprite.pivot.y, sprite.unitsPerPixel, sprite.Pixels()};
}

// Names the library does not know are left out without an error. Two empty maps would compare
// equal, which is why callers also check the size.
std::map<std::string, Painted> Snapshot(const std::vector<std::string>& names) {
    std::map<std::string, Painted> shot;
    for (const std::string& name : names) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Find(name);
        if (sprite) shot[name] = PaintedAs(*sprite);
    }
    return shot;
}

// Overwrites what the library holds, so a load that leaves a sprite alone shows.
void Scribble(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The result is used without a null check, so every name passed in must already be in the
        // library.
        engine::Sprite* sprite = engine::SpriteLibrary::Find(name);
        // The junk has the size of the real pixels, so the sprite stays consistent with its width
        // and height and only its picture is wrong.
        std::vector<uint8_t> junk(sprite->Pixels().size(), 0xAB);
        sprite->SetPixels(sprite->Width(), sprite->Height(), std::move(junk));
    }
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The bytes are read through stream buffer iterators, which skip no whitespace. A file that
    // cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Where the fields of a cache file sit: the header, then the first sprite's fixed part.
constexpr size_t kVersionAt = 8, kCountAt = 12, kKeyAt = 16, kChecksumAt = 32, kDataAt = 40;
// The width of the first sprite is at byte 40 + 4 = 44. These offsets repeat the layout of the
// cache writer and must change along with it.
constexpr size_t kFirstWidthAt = kDataAt + 4;

// Copies the four bytes in the machine's own byte order, and needs at + 4 to stay within the
// vector.
void PutWord32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

// Changes a field and makes the checksum fit again, as a forger (or a writer with a bug)
// would: the reader must still find the lie.
void Forge(const fs::path& file, const std::function<void(std::vector<uint8_t>&)>& change) {
    std::vector<uint8_t> bytes = ReadBytes(file);
    // The change comes before the fields are read, so the new checksum covers the altered values.
    change(bytes);
    engine::ArtHash hash;
    uint32_t version, count;
    uint64_t key, dataBytes;
    std::memcpy(&version, &bytes[kVersionAt], 4);
    std::memcpy(&count, &bytes[kCountAt], 4);
    std::memcpy(&key, &bytes[kKeyAt], 8);
    // The length of the data sits right behind the 8-byte key, at 16 + 8 = 24.
    std::memcpy(&dataBytes, &bytes[kKeyAt + 8], 8);
    // Order and widths have to match what the cache hashes: version, count, key, data length, then
    // all data from byte 40 on. The first eight bytes and the checksum itself are not part of it.
    // With any other order every forged file would be refused as damaged, and the deeper checks
    // would go untested.
    hash.Add(version);
    hash.Add(count);
    hash.Add(key);
    hash.Add(dataBytes);
    hash.Add(bytes.data() + kDataAt, bytes.size() - kDataAt);
    const uint64_t checksum = hash.Value();
    std::memcpy(&bytes[kChecksumAt], &checksum, 8);
    WriteBytes(file, bytes);
}

// Gives each test its own folder with the two recipe files and no cache yet, so the first Load has
// to paint. The cache lives beside the recipes and not among them.
class ArtCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("chibi-art-cache-") + info->name() + "-" + std::to_string(::getpid());
        // The name of a parameterised test contains a slash, as in
        // IsPaintedAgainAndRewritten/Empty, which would otherwise split the folder name in two.
        std::replace(name.begin(), name.end(), '/', '_');
        root_ = fs::temp_directory_path() / name;
        // A killed run may have left a folder under the same process id; an old cache in it would
        // turn the first load into a hit.
        fs::remove_all(root_);
        fs::create_directories(root_ / "art");
        WriteRecipe("a_base.json", kBase);
        WriteRecipe("b_cards.json", kCards);
    }
    void TearDown() override {
        fs::remove_all(root_);
        EngineTest::TearDown();
    }

    void WriteRecipe(const std::string& file, const std::string& text) { std::ofstream(root_ / "art" / file) << text; }
    fs::path CacheFolder() const { return root_ / "cache"; }
    fs::path CacheFile() const { return engine::ArtCache::FileIn(CacheFolder()); }
    int Load() { return engine::ArtRecipes::LoadAll(root_ / "art", CacheFolder()); }
    // Leaves out the cache folder, which makes the painter work afresh; this gives the reference
    // the cached sprites are held against.
    int LoadWithoutCache() { return engine::ArtRecipes::LoadAll(root_ / "art"); }
    // Counts over the log lines gathered so far, not just those of the last load. An expected
    // count of 1 after several loads therefore also says that the other loads did not log that
    // text.
    size_t LinesWith(const std::string& text) const {
        return static_cast<size_t>(std::count_if(LogLines().begin(), LogLines().end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    fs::path root_;
};

TEST_F(ArtCacheTest, ASecondLoadTakesTheSpritesPaintedByTheFirstFromTheCache) {
    ASSERT_EQ(Load(), 3);
    EXPECT_EQ(LinesWith("not used: there is none yet; painting 3 sprites"), 1u);
    ASSERT_TRUE(fs::is_regular_file(CacheFile()));
    const auto painted = Snapshot(kMade);
    ASSERT_EQ(painted.size(), 3u);

    Scribble(kMade);
    ASSERT_EQ(Load(), 3);
    // Load returns 3 whether it paints or reads the cache, so only the log line shows which of the
    // two happened.
    EXPECT_EQ(LinesWith("Art: 3 sprites from the cache"), 1u);
    // The sprites were overwritten just before, so equality here means that the load really put
    // the pixels back.
    EXPECT_EQ(Snapshot(kMade), painted);
    // The cache holds what the painter makes today, not merely what it made once.
    LoadWithoutCache();
    EXPECT_EQ(Snapshot(kMade), painted);
}

TEST_F(ArtCacheTest, AChangedRecipeIsPaintedAgainAndTheCacheRewritten) {
    Load();
    // Swaps one colour for another of the same seven characters, so the recipe file keeps its
    // length and only its content tells the change.
    WriteRecipe("b_cards.json", std::string(kCards).replace(std::string(kCards).find("#3366CC"), 7, "#CC3366"));
    Load();
    EXPECT_EQ(LinesWith("not used: it was painted from other recipes"), 1u);
    const engine::Sprite* plain = engine::SpriteLibrary::Find("t_cache_plain");
    ASSERT_NE(plain, nullptr);
    // The colour was #3366CC and is now #CC3366, so the red byte goes from 0x33 to 0xCC and the
    // blue byte from 0xCC to 0x66. A sprite taken from the old cache would fail both checks.
    EXPECT_EQ(plain->Pixels()[0], 0xCC);
    EXPECT_EQ(plain->Pixels()[2], 0x66);

    const auto repainted = Snapshot(kMade);
    Scribble(kMade);
    Load();
    EXPECT_EQ(LinesWith("from the cache"), 1u);
    EXPECT_EQ(Snapshot(kMade), repainted);
}

// A valid cache must not hide a mistake in the recipes. The rows fail at different stages, from
// parsing the JSON to painting the shape, and each error has to name the file at fault.
TEST_F(ArtCacheTest, ARecipeBrokenAfterTheCacheWasWrittenIsStillAContentError) {
    struct Case {
        const char* what;
        const char* cards;
        const char* inError;
    };
    const Case cases[] = {
        {"a colour that is no palette name (found only while painting)",
         R"({"sprites": [{"name": "t_cache_plain", "size": [8, 6],
                          "shapes": [{"rect": [0, 0, 8, 6], "fill": "nope"}]}]})",
         "nope"},
        {"a recipe without its name (found while reading)", R"({"sprites": [{"size": [8, 6]}]})", "name"},
        {"malformed JSON", R"({"sprites": [)", "malformed JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts again from good recipes and a cache that fits them, so the broken file
        // always meets a cache written before it broke.
        WriteRecipe("b_cards.json", kCards);
        Load();
        ASSERT_TRUE(fs::is_regular_file(CacheFile()));
        WriteRecipe("b_cards.json", c.cards);
        try {
            Load();
            ADD_FAILURE() << "no content error";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("b_cards.json"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.inError), std::string::npos) << error.what();
        }
    }
}

// A cache file that is not what it claims is never trusted: the load paints, gives the same
// sprites as a fresh paint and replaces the file with a good one.
struct Damage {
    // Used as the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Receives the cache file and a scratch folder outside the cache folder, for damage that needs
    // a second place to put something.
    std::function<void(const fs::path& cache, const fs::path& scratch)> apply;
    const char* reason;  // part of the logged reason the file was not used
};

// Joins the cache fixture with a Damage as the parameter, so every kind of damage gets its own
// folder and its own log.
class DamagedArtCacheTest : public ArtCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedArtCacheTest, IsPaintedAgainAndRewritten) {
    Load();
    const auto painted = Snapshot(kMade);
    ASSERT_EQ(painted.size(), 3u);
    GetParam().apply(CacheFile(), root_);

    Scribble(kMade);
    ASSERT_EQ(Load(), 3);
    // The reason is matched as well, so a file refused by some other check than the intended one
    // fails the test.
    EXPECT_EQ(LinesWith(std::string("not used: ") + GetParam().reason), 1u)
        << (LogLines().empty() ? std::string() : LogLines().back());
    EXPECT_EQ(Snapshot(kMade), painted);

    // Rewritten as a regular file of its own (a link is replaced, never written through).
    EXPECT_FALSE(fs::is_symlink(CacheFile()));
    // is_regular_file follows links and would also accept a link to a good file, so the check
    // above for a link is needed too.
    EXPECT_TRUE(fs::is_regular_file(CacheFile()));
    Scribble(kMade);
    Load();
    // The count is 1 only if the load after the damage did not use the cache and this last one
    // did.
    EXPECT_EQ(LinesWith("from the cache"), 1u);
    EXPECT_EQ(Snapshot(kMade), painted);
}

// Also lengthens a file when the size is greater than the present one; the Oversized case uses
// this to go one byte past the limit.
void Truncate(const fs::path& file, uintmax_t size) { fs::resize_file(file, size); }

// Counts from the end, 1 being the last byte. To reach a header field, pass the file size less its
// offset: with size - 16 the index is size - (size - 16) = 16. An offset of 0 from the end would
// lie outside the file.
void FlipByte(const fs::path& file, size_t fromEnd) {
    std::vector<uint8_t> bytes = ReadBytes(file);
    bytes[bytes.size() - fromEnd] ^= 0x5A;
    WriteBytes(file, bytes);
}

// The expected reasons also fix the order of the reader's checks. FlipByte leaves the checksum
// wrong, yet a changed key must be reported as other recipes and a changed count as inconsistent,
// so both are judged ahead of the checksum. Where the checksum would speak first, Forge is used.
// Some rows give only the start of the reason, as it is searched for within the log line.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedArtCacheTest,
    ::testing::Values(
        Damage{"Empty", [](const fs::path& f, const fs::path&) { Truncate(f, 0); }, "it is truncated"},
        Damage{"CutInTheHeader", [](const fs::path& f, const fs::path&) { Truncate(f, 20); }, "it is truncated"},
        Damage{"CutInThePixels", [](const fs::path& f, const fs::path&) { Truncate(f, fs::file_size(f) - 7); },
               "it is truncated"},
        Damage{"PaddedPastItsEnd",
               [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; },
               "it has bytes past its end"},
        Damage{"APixelChanged", [](const fs::path& f, const fs::path&) { FlipByte(f, 9); }, "it is damaged"},
        Damage{"TheKeyChanged",
               [](const fs::path& f, const fs::path&) { FlipByte(f, fs::file_size(f) - kKeyAt); },
               "it was painted from other recipes"},
        Damage{"TheCountChanged",
               [](const fs::path& f, const fs::path&) { FlipByte(f, fs::file_size(f) - kCountAt); },
               "it is inconsistent"},
        Damage{"NotACache", [](const fs::path& f, const fs::path&) { WriteBytes(f, std::vector<uint8_t>(64, 'z')); },
               "it is not an art cache"},
        Damage{"AnotherFormatVersion",
               [](const fs::path& f, const fs::path&) { Forge(f, [](auto& b) { PutWord32(b, kVersionAt, 99); }); },
               "it has format version 99"},
        Damage{"ForgedCountBeyondTheData",
               [](const fs::path& f, const fs::path&) {
                   // 0x7FFFFFFF is over two thousand million sprites. The reader has to compare
                   // the count with the data at hand before it relies on it, for example to
                   // reserve memory.
                   Forge(f, [](auto& b) { PutWord32(b, kCountAt, 0x7FFFFFFF); });
               },
               "it is inconsistent (more sprites than data)"},
        Damage{"ForgedSizeBeyondTheData",
               [](const fs::path& f, const fs::path&) { Forge(f, [](auto& b) { PutWord32(b, kFirstWidthAt, 4096); }); },
               "it is inconsistent (a sprite runs past"},
        Damage{"ForgedToHoldNoSprites",
               [](const fs::path& f, const fs::path&) { Forge(f, [](auto& b) { PutWord32(b, kCountAt, 0); }); },
               "it is inconsistent (data left after"},
        Damage{"Oversized",
               [](const fs::path& f, const fs::path&) { Truncate(f, engine::ArtCache::kMaxFileBytes + 1); },
               "it is too large"},
        Damage{"AFifo",
               [](const fs::path& f, const fs::path&) {
                   // mkfifo needs the name to be free. Opening a FIFO for reading normally waits
                   // for a writer, and none comes here, so the reader must look at the kind of
                   // file first or the load would hang.
                   fs::remove(f);
                   ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
               },
               "it is not a regular file"},
        Damage{"ALinkToAGoodCache",
               [](const fs::path& f, const fs::path& scratch) {
                   // The content behind the link is a perfectly good cache, so nothing but the
                   // link itself can be the reason for the refusal.
                   fs::rename(f, scratch / "elsewhere.cache");
                   fs::create_symlink(scratch / "elsewhere.cache", f);
               },
               "it is a symbolic link"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(ArtCacheTest, ACacheThatCannotBeWrittenNeverStopsTheLoad) {
    Load();
    const auto painted = Snapshot(kMade);
    // A folder where the file belongs, so the new file cannot be renamed into place.
    fs::remove(CacheFile());
    fs::create_directories(CacheFile() / "inside");
    Scribble(kMade);
    // Failing to read and then to write the cache each leave one line in the log, but the sprites
    // are painted and counted as usual.
    ASSERT_EQ(Load(), 3);
    EXPECT_EQ(LinesWith("not used: it is not a regular file"), 1u);
    EXPECT_EQ(LinesWith("not written"), 1u);
    EXPECT_EQ(Snapshot(kMade), painted);
    // Nothing is left behind beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(CacheFolder()), fs::directory_iterator()), 1);

    // A cache folder that cannot even be made.
    Scribble(kMade);
    // /dev/null is a device and not a folder, so nothing can be created beneath it, not even by
    // root, whom a folder without write permission would not stop.
    EXPECT_EQ(engine::ArtRecipes::LoadAll(root_ / "art", "/dev/null/cache"), 3);
    EXPECT_EQ(LinesWith("its folder cannot be created"), 1u);
    EXPECT_EQ(Snapshot(kMade), painted);
}

// Callers may add their data in pieces of any size, as the cache does with header fields and
// pixels, so the value must depend on the bytes alone and not on the calls.
TEST(ArtHash, TheSameBytesGiveTheSameValueHoweverTheyAreSplit) {
    std::vector<uint8_t> bytes(1000);
    // Gives a varied pattern that wraps at 256: index 36 gives 255 and index 37 gives 262 - 256 =
    // 6.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    engine::ArtHash whole;
    whole.Add(bytes.data(), bytes.size());
    // The sizes 31, 32 and 33 lie just around a 32-byte block, and 999 leaves a last piece of a
    // single byte.
    for (const size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{31}, size_t{32}, size_t{33}, size_t{999}}) {
        engine::ArtHash split;
        for (size_t at = 0; at < bytes.size(); at += piece) {
            // The last piece is cut to what is left: with pieces of 3, the piece at 999 has 1
            // byte.
            split.Add(bytes.data() + at, std::min(piece, bytes.size() - at));
        }
        EXPECT_EQ(split.Value(), whole.Value()) << "pieces of " << piece;
    }
    // Any one byte changed, anywhere (in a whole block or in the last few bytes), and one more
    // or one fewer byte, change it.
    for (const size_t at : {size_t{0}, size_t{8}, size_t{500}, size_t{990}, size_t{999}}) {
        std::vector<uint8_t> changed = bytes;
        changed[at] ^= 1;
        engine::ArtHash other;
        other.Add(changed.data(), changed.size());
        EXPECT_NE(other.Value(), whole.Value()) << "byte " << at;
    }
    engine::ArtHash shorter, longer;
    shorter.Add(bytes.data(), bytes.size() - 1);
    // The added byte is zero on purpose: a hash that padded its last bytes with zeros and ignored
    // the length would not see it.
    bytes.push_back(0);
    longer.Add(bytes.data(), bytes.size());
    EXPECT_NE(shorter.Value(), whole.Value());
    EXPECT_NE(longer.Value(), whole.Value());
}

TEST(ArtCacheFolder, TheVariableWinsThenTheUsersCacheFolder) {
    struct Case {
        const char* chibi;  // nullptr: unset
        const char* xdg;
        const char* home;
        const char* folder;
    };
    // The rows also fix what counts as not set: an empty CHIBI_ART_CACHE is passed over, and so is
    // an XDG_CACHE_HOME that is not an absolute path. With nothing to go by, the folder is empty.
    const Case cases[] = {
        {"/chosen", "/xdg", "/home/u", "/chosen"},
        {"", "/xdg", "/home/u", "/xdg/chibiroad"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.cache/chibiroad"},
        {nullptr, nullptr, "/home/u", "/home/u/.cache/chibiroad"},
        {nullptr, nullptr, nullptr, ""},
    };
    const char* names[] = {"CHIBI_ART_CACHE", "XDG_CACHE_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        // The value is copied, since the pointer from getenv may stop being valid once setenv
        // runs. The optional keeps unset apart from empty, so each variable can be put back
        // exactly as it was.
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    const auto set = [](const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    };
    for (const Case& c : cases) {
        set(names[0], c.chibi);
        set(names[1], c.xdg);
        set(names[2], c.home);
        EXPECT_EQ(engine::ArtCache::DefaultFolder(), fs::path(c.folder)) << c.folder;
    }
    // The environment belongs to the whole process, so later tests would see the last row's values
    // if these were not restored. The loop above uses EXPECT, so a failed row does not skip this
    // step.
    for (size_t i = 0; i < saved.size(); ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

// Processes writing the same cache at once (test programs run side by side) leave one whole
// file, and a reader meanwhile sees either no file or a whole one, never a part.
TEST(ArtCacheFile, WritersAtOnceNeverLeaveOrShowAPartialFile) {
    const fs::path folder = fs::temp_directory_path() / ("chibi-art-cache-writers-" + std::to_string(::getpid()));
    // The folder is removed and not made again here, so the writers have to create it, and early
    // reads may find no file yet.
    fs::remove_all(folder);
    const fs::path file = engine::ArtCache::FileIn(folder);
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    // Holds plain pointers for Write, while the vector above owns the sprites and must outlive
    // every use of the list.
    std::vector<const engine::Sprite*> list;
    for (int i = 0; i < 8; ++i) {
        auto sprite = std::make_unique<engine::Sprite>("s" + std::to_string(i), 128, 128);
        // Each sprite is filled with its own value, up to 7 * 31 = 217, which still fits a byte.
        // At 128 * 128 * 4 = 65536 bytes each, the eight make a file of over half a megabyte,
        // large enough that a partial write could be caught.
        std::vector<uint8_t> pixels(size_t{128} * 128 * 4, static_cast<uint8_t>(i * 31));
        sprite->SetPixels(128, 128, std::move(pixels));
        list.push_back(sprite.get());
        sprites.push_back(std::move(sprite));
    }
    constexpr int kWriters = 4, kWrites = 15;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        // Forked after the sprites are made, so each child has its own copy of them and needs no
        // sharing with the parent.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int failures = 0;
            // Write returns an empty text on success and otherwise the problem, so this counts
            // failed writes. The key 77 has to be the one used for reading below.
            for (int i = 0; i < kWrites; ++i) failures += engine::ArtCache::Write(file, 77, list).empty() ? 0 : 1;
            ::_exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int reads = 0, whole = 0;
    std::vector<std::string> partial;
    for (bool running = true; running;) {
        running = false;
        // With WNOHANG, waitpid returns 0 while a child is still running, so the loop goes on
        // until a round finds none. The read below still follows in that last round, so at least
        // one read happens after the writers have ended.
        for (pid_t pid : writers) running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
        const engine::ArtCache::Contents contents = engine::ArtCache::Read(file, 77);
        ++reads;
        if (contents.problem.empty()) {
            ++whole;
            // Sprite 7 is filled with 217, so one byte well inside it shows whether sizes and
            // order survived.
            const bool right = contents.sprites.size() == 8 && contents.sprites[7]->Pixels()[1000] == 7 * 31;
            if (!right) partial.push_back("whole but wrong");
        } else if (contents.problem != "there is none yet") {
            // Having no file yet is the one problem allowed; any other reason means that a reader
            // saw a file in the making.
            partial.push_back(contents.problem);
        }
    }
    EXPECT_TRUE(partial.empty()) << partial.size() << " of " << reads << " reads, first: " << partial.front();
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const engine::ArtCache::Contents last = engine::ArtCache::Read(file, 77);
    EXPECT_EQ(last.problem, "");
    EXPECT_EQ(last.sprites.size(), 8u);
    // Every temporary file was renamed into place.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    // Guards against a test in which each read came too early and found nothing to judge.
    EXPECT_GT(whole, 0);
    fs::remove_all(folder);
}

TEST_F(ArtCacheTest, TemporaryFilesOfKilledWritersAreRemovedOnceTheyAreOld) {
    Load();
    // The three files tell the two conditions apart: this one has a writer's name and is old, the
    // next has such a name but is new, and the third is old but has another name. Only the first
    // may go.
    const fs::path abandoned = CacheFolder() / "art.cache.123-456.tmp";
    const fs::path inProgress = CacheFolder() / "art.cache.789-1.tmp";
    const fs::path someoneElses = CacheFolder() / "notes.tmp";
    for (const fs::path& file : {abandoned, inProgress, someoneElses}) std::ofstream(file) << "partial";
    // The age is taken from the time of the last write, so it is set back by an hour instead of
    // waiting.
    fs::last_write_time(abandoned, fs::file_time_type::clock::now() - std::chrono::hours(1));
    fs::last_write_time(someoneElses, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // With unchanged recipes the load would be a hit and write nothing.
    WriteRecipe("b_cards.json", std::string(kCards).replace(std::string(kCards).find("#3366CC"), 7, "#CC3366"));
    Load();  // paints and writes again
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(inProgress));
    EXPECT_TRUE(fs::exists(someoneElses));
}

// The shipped art as the test programs' shared cache holds it is, byte for byte, the art the
// painter makes now, so pictures checked against a reference are the painter's own.
TEST_F(ArtCacheTest, ShippedArtFromTheCacheIsTheArtPaintedNow) {
    // Without the variable the path is relative, so the test then has to run from the folder that
    // holds content.
    const char* dir = std::getenv("CHIBI_CONTENT_DIR");
    const fs::path art = fs::path(dir ? dir : "content") / "art";
    engine::ArtRecipes::LoadAll(art, TestArtCacheFolder());  // paints and writes it when cold
    // The shared cache may be warm or cold at the first load, so the hits so far are noted and the
    // second load must add exactly one.
    const size_t hits = LinesWith("sprites from the cache");
    const int made = engine::ArtRecipes::LoadAll(art, TestArtCacheFolder());
    EXPECT_GT(made, 200);
    EXPECT_EQ(LinesWith("sprites from the cache"), hits + 1);
    const std::vector<std::string> names = engine::SpriteLibrary::Names();
    const auto cached = Snapshot(names);
    // Loads without a cache folder, so the painter makes everything again. The earlier snapshot
    // holds copies and is not touched by this.
    ASSERT_EQ(engine::ArtRecipes::LoadAll(art), made);
    const auto fresh = Snapshot(names);
    // Checked first, as at() below throws for a name that is missing from the cached set.
    ASSERT_EQ(cached.size(), fresh.size());
    for (const auto& [name, sprite] : fresh) EXPECT_TRUE(cached.at(name) == sprite) << name;
}

}  // namespace
