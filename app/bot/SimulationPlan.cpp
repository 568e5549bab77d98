/*
 * Derives the players' seeds, splits the players into shares and turns a plan into the text of
 * simulation.txt and back. FromManifest takes the lines in the order ManifestText writes them, so
 * a change to one needs the same change in the other. The content fingerprint is text inside the
 * plan, and SameSimulationAs compares it along with seed, players and runs but leaves the share
 * out.
 */
#include "app/bot/SimulationPlan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "app/startup/AppOptions.h"
#include "engine/core/DataFile.h"

namespace app {
namespace {

constexpr const char* kManifestHeader = "chibiroad simulation 1";
// A content file larger than this is hashed by its name and size only.
constexpr size_t kMaxHashedFileBytes = size_t{64} * 1024 * 1024;

// Each step can be undone, so two different inputs never give the same 64-bit result. Changing a
// constant changes the seed of the players after player 0.
uint64_t SplitMix64(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended, which would
// flip the upper bits of the hash on platforms where char is signed.
void HashBytes(uint64_t& hash, const std::string& bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
}

// The whole text must be the number: "12x", "+5", " 5" and a value too big for 64 bits are
// refused. `number` may already be overwritten when a value outside the range gives false.
bool ReadNumber(const std::string& text, int64_t lowest, int64_t highest, int64_t& number) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    return ec == std::errc() && ptr == end && !text.empty() && number >= lowest && number <= highest;
}

// The value of the line "key value", or nullopt when the line is another.
std::optional<std::string> ValueOf(const std::string& line, const std::string& key) {
    // The length test demands at least one character of value ("seed " is refused) and keeps
    // line[key.size()] inside the line.
    if (line.size() <= key.size() + 1 || line.compare(0, key.size(), key) != 0 || line[key.size()] != ' ') {
        return std::nullopt;
    }
    return line.substr(key.size() + 1);
}

std::optional<SimulationPlan> Refused(std::string& error, const char* why) {
    error = why;
    return std::nullopt;
}

}  // namespace

uint32_t SimulationPlan::PlayerSeed(uint32_t seed, int player) {
    if (player == 0) return seed;
    // The seed fills the upper 32 bits and the player the lower, so no two pairs share an input.
    // Two players can still meet on one seed after the cut to 32 bits.
    return static_cast<uint32_t>(SplitMix64((static_cast<uint64_t>(seed) << 32) | static_cast<uint32_t>(player)));
}

std::vector<int> SimulationPlan::SharePlayers() const {
    std::vector<int> share;
    // Share 2 of 3 with 8 players gives 1, 4 and 7, the players PlaysPlayer accepts. shardCount
    // must be at least 1 or the loop would not advance; a share numbered above the player count is
    // empty.
    for (int player = shardIndex - 1; player < players; player += shardCount) share.push_back(player);
    return share;
}

bool SimulationPlan::SameSimulationAs(const SimulationPlan& other) const {
    return seed == other.seed && players == other.players && runs == other.runs && content == other.content;
}

std::string SimulationPlan::ManifestText() const {
    return std::string(kManifestHeader) + "\nseed " + std::to_string(seed) + "\nplayers " + std::to_string(players) +
           "\nruns " + std::to_string(runs) + "\nshard " + std::to_string(shardIndex) + "/" +
           std::to_string(shardCount) + "\ncontent " + content + "\n";
}

std::optional<SimulationPlan> SimulationPlan::FromManifest(const std::string& text, std::string& error) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // getline hides whether the last line had its newline, so the text's end is checked too, which
    // catches a manifest cut off in its content line. The line count comes first because back()
    // needs a text that isn't empty.
    if (lines.size() != 6 || lines[0] != kManifestHeader || text.back() != '\n') {
        error = "is not the manifest of a simulation";
        return std::nullopt;
    }
    SimulationPlan plan;
    int64_t number = 0;
    const auto seed = ValueOf(lines[1], "seed");
    if (!seed || !ReadNumber(*seed, 0, UINT32_MAX, number)) return Refused(error, "has a bad seed line");
    plan.seed = static_cast<uint32_t>(number);
    const auto players = ValueOf(lines[2], "players");
    if (!players || !ReadNumber(*players, 1, AppOptions::kMaxPlayers, number)) {
        return Refused(error, "has a bad players line");
    }
    plan.players = static_cast<int>(number);
    const auto runs = ValueOf(lines[3], "runs");
    if (!runs || !ReadNumber(*runs, 1, AppOptions::kMaxRuns, number)) return Refused(error, "has a bad runs line");
    plan.runs = static_cast<int>(number);
    const auto shard = ValueOf(lines[4], "shard");
    const size_t slash = shard ? shard->find('/') : std::string::npos;
    int64_t index = 0;
    // The share count after the slash is read first because it is the upper bound for the index
    // before it: "3/3" passes and "4/3" does not. A missing shard line also arrives here as npos.
    if (slash == std::string::npos || !ReadNumber(shard->substr(slash + 1), 1, AppOptions::kMaxPlayers, number) ||
        !ReadNumber(shard->substr(0, slash), 1, number, index)) {
        return Refused(error, "has a bad shard line");
    }
    plan.shardIndex = static_cast<int>(index);
    plan.shardCount = static_cast<int>(number);
    const auto content = ValueOf(lines[5], "content");
    if (!content || content->size() != 16 ||
        !std::all_of(content->begin(), content->end(), [](char c) { return std::isxdigit(c) != 0; })) {
        return Refused(error, "has a bad content line");
    }
    plan.content = *content;
    return plan;
}

std::string SimulationPlan::ContentFingerprint(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(std::filesystem::relative(it->path(), folder, error));
    }
    // Directory iteration has no fixed order, so without the sort the same files could hash
    // differently on two machines.
    std::sort(files.begin(), files.end());
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const std::filesystem::path& file : files) {
        // The path is relative to the folder and written with forward slashes, so the folder's own
        // location doesn't count. The zero byte marks where the name ends and the contents begin.
        HashBytes(hash, file.generic_string() + '\0');
        const engine::DataFileRead read = engine::ReadDataFile(folder / file, {kMaxHashedFileBytes, true});
        HashBytes(hash, read.status == engine::DataFileRead::Status::Read
                            ? read.contents
                            : std::to_string(std::filesystem::file_size(folder / file, error)));
    }
    // Sixteen digits and the terminator; the leading zeros matter because FromManifest refuses a
    // fingerprint of another length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::filesystem::path SimulationPlan::PlayerFolder(int player) {
    char name[16];
    std::snprintf(name, sizeof name, "%03d", player);
    return std::filesystem::path("players") / name;
}

}  // namespace app
