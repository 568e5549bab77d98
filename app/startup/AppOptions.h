#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for. Paths are as given (relative to the working folder).
struct AppOptions {
    enum class Mode { Window, Script, Bot, Simulate, Help };

    Mode mode = Mode::Window;
    bool headless = false;
    bool verbose = false;                 // --verbose: information lines of the log on the terminal too
    bool showFps = false;                 // --show-fps: the window shows its frame rate from the start
    std::filesystem::path script;         // --script FILE (script mode)
    std::filesystem::path contentDir;     // --content DIR; empty: the default content folder
    std::filesystem::path saveDir;        // --save-dir DIR; empty: the per-user data folder
    std::filesystem::path screenshotDir;  // --screenshot-dir DIR; empty: the working folder
    std::filesystem::path servicesFile;   // --services FILE: stand-in SDK settings
    std::filesystem::path artCacheDir;    // --art-cache DIR; empty: $CHIBI_ART_CACHE, else the user's cache folder
    std::optional<uint32_t> seed;         // --seed N
    int runs = 1;                         // --runs N (bot and simulate): runs to play, 1..kMaxRuns
    std::filesystem::path out;            // --out DIR (simulate): where the report goes
    int quitAfterFrames = 0;              // --frames N (window): close after N frames; 0: when asked

    // Many players (simulate): each plays --runs runs from a save of its own.
    enum class SimulateAction { Play, Compare, Merge };
    SimulateAction simulateAction = SimulateAction::Play;  // `simulate compare A B`, `simulate merge OUT DIR...`
    std::vector<std::filesystem::path> reportFolders;      // compare: A and B; merge: OUT, then the shares
    int players = 0;                                       // --players P; 0: the one-player simulation of old
    int jobs = 0;                                          // --jobs J: worker processes at once; 0: every core
    int shardIndex = 1;                                    // --shard K/N: K (1..N)
    int shardCount = 1;                                    //   and N
    bool worker = false;  // --worker (hidden): one player for a many-player simulation, its runs told on stdout

    // Whether simulate plays many players (through worker processes) rather than one in process.
    bool ManyPlayers() const { return players > 0; }

    // The most runs one command may ask for: about two days of game time, half an hour headless.
    static constexpr int kMaxRuns = 5000;
    // The most players, jobs and shares one command may ask for.
    static constexpr int kMaxPlayers = 100000;
    static constexpr int kMaxJobs = 1024;
};

// The outcome of reading the command line: options, or an error message for the user.
struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the command line was understood

    bool Ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Unknown options, missing values, bad
// numbers and contradictory modes give an error text; nothing is printed here.
ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments);

// The --help text: usage of every mode and option.
std::string HelpText();

}  // namespace app
