/*
 * Turns the words after the program name into AppOptions or an error text, in two passes.
 * OptionReader first walks the words with one shared index, storing values as it goes and stopping
 * at the first bad word; an option that takes a value moves the index past it. After the last
 * word, CheckCombination settles the mode from what was collected and refuses words that
 * contradict each other. Flags kept beside the options record that a word was given where the
 * stored value may equal its default. On an error the options hold whatever was read up to that
 * point.
 */
#include "app/startup/AppOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {
namespace {

// std::from_chars stops at the first character that does not belong to the number, so the
// comparison with `end` refuses "12x". It skips no leading spaces and takes no plus sign. A number
// too large for the type gives an error code and leaves `number` unchanged.
template <typename Number>
bool ParseWhole(const std::string& text, Number& number) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads one option and its value (when it takes one) into `options`; returns an error text.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& arguments, AppOptions& options)
        : arguments_(arguments), options_(options) {}

    std::string ReadAll() {
        for (index_ = 0; index_ < arguments_.size(); ++index_) {
            const std::string& word = arguments_[index_];
            // Counts as the mode only in first place; further on the same word is an option's
            // value, a report folder or an unknown option.
            if (index_ == 0 && word == "simulate") {
                options_.mode = AppOptions::Mode::Simulate;
                continue;
            }
            // The action must follow simulate directly: in "simulate --seed 1 compare" the last
            // word has index 3, reaches ReadOne and is refused as unknown.
            if (index_ == 1 && options_.mode == AppOptions::Mode::Simulate && ReadSimulateAction(word)) continue;
            // Once compare or merge is chosen, bare words are folders, kept in the order given:
            // "simulate merge all a b" stores all, a, b. Words starting with "--" still go to
            // ReadOne.
            if (options_.simulateAction != AppOptions::SimulateAction::Play && !word.starts_with("--")) {
                options_.reportFolders.emplace_back(word);
                continue;
            }
            std::string error = ReadOne(word);
            if (!error.empty()) return error;
        }
        return CheckCombination();
    }

private:
    // False leaves the action at Play, and the caller then reads the same word as an ordinary
    // option.
    bool ReadSimulateAction(const std::string& word) {
        if (word == "compare") options_.simulateAction = AppOptions::SimulateAction::Compare;
        else if (word == "merge") options_.simulateAction = AppOptions::SimulateAction::Merge;
        else return false;
        return true;
    }

    // A whole number from `lowest` to `highest` for `word`, or an error text.
    std::string TakeBoundedNumber(const std::string& word, int lowest, int highest, int& number) {
        std::string value;
        if (std::string error = TakeValue(word, value); !error.empty()) return error;
        // `number` is the option's own field, so a value outside the range is already stored when
        // the error text returns.
        if (!ParseWhole(value, number) || number < lowest || number > highest) {
            return word + " needs a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                   ", not \"" + value + "\"";
        }
        return {};
    }

    // "K/N": share K (1..N) of N.
    std::string TakeShard(const std::string& word) {
        std::string value;
        if (std::string error = TakeValue(word, value); !error.empty()) return error;
        const size_t slash = value.find('/');
        int index = 0;
        int count = 0;
        // The first slash splits the text: "2/3" is share 2 of 3. "1/2/3" fails because "2/3" is
        // no whole number, and "3/2" fails because the share exceeds the count.
        if (slash == std::string::npos || !ParseWhole(value.substr(0, slash), index) ||
            !ParseWhole(value.substr(slash + 1), count) || count < 1 || count > AppOptions::kMaxPlayers || index < 1 ||
            index > count) {
            return "--shard needs K/N, share K from 1 to N of N shares, not \"" + value + "\"";
        }
        // Stored after both numbers passed, so a refused text leaves the default share 1 of 1 in
        // place.
        options_.shardIndex = index;
        options_.shardCount = count;
        shardGiven_ = true;
        return {};
    }

    // `known` says whether the word belongs to this group. The returned text cannot tell, since it
    // is empty both for an option read well and for a word that is not handled here.
    std::string ReadManyPlayerOption(const std::string& word, bool& known) {
        known = true;
        if (word == "--players") return TakeBoundedNumber(word, 1, AppOptions::kMaxPlayers, options_.players);
        if (word == "--jobs") {
            jobsGiven_ = true;
            return TakeBoundedNumber(word, 1, AppOptions::kMaxJobs, options_.jobs);
        }
        if (word == "--shard") return TakeShard(word);
        if (word == "--worker") {
            options_.worker = true;
            return {};
        }
        known = false;
        return {};
    }

    std::string ReadOne(const std::string& word) {
        bool known = false;
        // The condition tests `known`, not the error: an option handled there ends the reading of
        // this word even when its error text is empty.
        if (std::string error = ReadManyPlayerOption(word, known); known) return error;
        // Reading goes on after this word, so a bad word later on still gives an error instead of
        // the help.
        if (word == "--help" || word == "-h") {
            options_.mode = AppOptions::Mode::Help;
            return {};
        }
        if (word == "--headless") {
            options_.headless = true;
            return {};
        }
        if (word == "--verbose") {
            options_.verbose = true;
            return {};
        }
        if (word == "--show-fps") {
            options_.showFps = true;
            return {};
        }
        // Kept aside rather than set as the mode, because a clash with --script or simulate can be
        // judged only when all words are read.
        if (word == "--bot") {
            bot_ = true;
            return {};
        }
        // Maps each path option to the member it fills. Another option that just stores a path
        // needs one more entry here and its field in AppOptions.
        static const std::map<std::string, std::filesystem::path AppOptions::*> kPathOptions = {
            {"--script", &AppOptions::script},         {"--content", &AppOptions::contentDir},
            {"--save-dir", &AppOptions::saveDir},      {"--screenshot-dir", &AppOptions::screenshotDir},
            {"--services", &AppOptions::servicesFile}, {"--art-cache", &AppOptions::artCacheDir},
        };
        if (auto found = kPathOptions.find(word); found != kPathOptions.end()) {
            std::string value;
            if (std::string error = TakeValue(word, value); !error.empty()) return error;
            // The path is stored as typed; whether it exists is not looked at here.
            options_.*(found->second) = value;
            return {};
        }
        if (word == "--seed") {
            std::string value;
            if (std::string error = TakeValue(word, value); !error.empty()) return error;
            uint32_t seed = 0;
            // The type sets the range: 4294967296 overflows uint32_t, and "-1" fails because
            // from_chars reads no minus sign for an unsigned type.
            if (!ParseWhole(value, seed))
                return "--seed needs a whole number from 0 to 4294967295, not \"" + value + "\"";
            options_.seed = seed;
            return {};
        }
        if (word == "--runs") {
            std::string value;
            if (std::string error = TakeValue(word, value); !error.empty()) return error;
            int runs = 0;
            if (!ParseWhole(value, runs) || runs < 1 || runs > AppOptions::kMaxRuns) {
                return "--runs needs a whole number from 1 to " + std::to_string(AppOptions::kMaxRuns) + ", not \"" +
                       value + "\"";
            }
            options_.runs = runs;
            // "--runs 1" leaves the same value as the default, so this flag is what lets
            // CheckCombination refuse it in other modes.
            runsGiven_ = true;
            return {};
        }
        if (word == "--frames") {
            std::string value;
            if (std::string error = TakeValue(word, value); !error.empty()) return error;
            int frames = 0;
            // 0 in quitAfterFrames means no limit, so the smallest number accepted is 1.
            if (!ParseWhole(value, frames) || frames < 1) {
                return "--frames needs a whole number of at least 1, not \"" + value + "\"";
            }
            options_.quitAfterFrames = frames;
            return {};
        }
        if (word == "--out") {
            std::string value;
            if (std::string error = TakeValue(word, value); !error.empty()) return error;
            options_.out = value;
            return {};
        }
        return "unknown option \"" + word + "\"";
    }

    // Moves index_ onto the value, and the loop in ReadAll then steps past it. The next word is
    // taken even if it starts with "--". An empty word counts as missing, which lets the later
    // checks read an empty path as an option not given.
    std::string TakeValue(const std::string& word, std::string& value) {
        if (index_ + 1 >= arguments_.size() || arguments_[index_ + 1].empty()) return word + " needs a value";
        value = arguments_[++index_];
        return {};
    }

    // Settles the mode once every word is read, so the order of options does not matter.
    std::string CheckCombination() {
        // Help comes before the combination checks, so "--runs 3 --help" shows the help although
        // --runs alone would be refused.
        if (options_.mode == AppOptions::Mode::Help) return {};
        const bool simulate = options_.mode == AppOptions::Mode::Simulate;
        const bool script = !options_.script.empty();
        if (script && (bot_ || simulate)) return "--script cannot be combined with --bot or simulate";
        if (bot_ && simulate) return "--bot cannot be combined with simulate";
        // The clashes were refused above, so at most one of these two assignments runs, and
        // neither replaces Simulate.
        if (bot_) options_.mode = AppOptions::Mode::Bot;
        if (script) options_.mode = AppOptions::Mode::Script;
        // Compare and merge must leave here: the next check demands --out, which
        // CheckCompareOrMerge refuses.
        if (simulate && options_.simulateAction != AppOptions::SimulateAction::Play) return CheckCompareOrMerge();
        if (simulate && options_.out.empty()) return "simulate needs --out DIR, the folder for its report";
        if (!simulate && !options_.out.empty()) return "--out is an option of simulate";
        if (std::string error = CheckManyPlayers(simulate); !error.empty()) return error;
        if (runsGiven_ && !bot_ && !simulate) return "--runs is an option of --bot and simulate";
#if defined(__EMSCRIPTEN__)
        // A page is the only terminal a browser has: a script runs there headless, its lines
        // in the page's log, and the page is busy until it ends.
        if (script) options_.headless = true;
#endif
        if (script && !options_.headless) return "--script runs only with --headless";
        // Bot and script runs have set their modes by now, so Window here means that neither was
        // asked for.
        if (options_.headless && options_.mode == AppOptions::Mode::Window)
            return "--headless needs --script FILE (or --bot)";
        if (options_.quitAfterFrames > 0 && options_.headless) return "--frames is an option of the window";
        return {};
    }

    // Compare takes exactly two folders. Merge takes the output folder first and then the shares,
    // hence two as its minimum.
    std::string CheckCompareOrMerge() const {
        const size_t folders = options_.reportFolders.size();
        if (options_.simulateAction == AppOptions::SimulateAction::Compare && folders != 2) {
            return "simulate compare needs two report folders: simulate compare A B";
        }
        if (options_.simulateAction == AppOptions::SimulateAction::Merge && folders < 2) {
            return "simulate merge needs the folder for the joined report and at least one share: simulate merge "
                   "OUT DIR...";
        }
        // The flags catch options whose value equals the default, such as "--shard 1/1" or "--runs
        // 1".
        if (!options_.out.empty() || options_.ManyPlayers() || jobsGiven_ || shardGiven_ || runsGiven_) {
            return "simulate compare and merge take report folders only";
        }
        return {};
    }

    // --players accepts nothing below 1, so ManyPlayers() also tells whether the option was given.
    std::string CheckManyPlayers(bool simulate) const {
        const bool many = options_.ManyPlayers();
        if ((many || jobsGiven_ || shardGiven_ || options_.worker) && !simulate) {
            return "--players, --jobs, --shard and --worker are options of simulate";
        }
        if ((jobsGiven_ || shardGiven_) && !many) return "--jobs and --shard need --players P";
        if (many && options_.worker) return "--worker plays one player, not --players";
        if (many && !options_.saveDir.empty())
            return "--save-dir cannot be combined with --players: each player "
                   "keeps its own save in the report folder";
        if (many && !options_.screenshotDir.empty()) return "--screenshot-dir cannot be combined with --players";
        return {};
    }

    // Both references belong to the caller, so a reader must not outlive the arguments or the
    // options it fills.
    const std::vector<std::string>& arguments_;
    AppOptions& options_;
    // Position of the word being read, shared by ReadAll and TakeValue.
    size_t index_ = 0;
    bool bot_ = false;
    bool runsGiven_ = false;
    bool jobsGiven_ = false;
    bool shardGiven_ = false;
};

}  // namespace

// The reader is a temporary that writes straight into parsed.options; its returned text, empty on
// success, becomes the error.
ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    parsed.error = OptionReader(arguments, parsed.options).ReadAll();
    return parsed;
}

// A raw string, so line breaks and spaces print as they stand. The limits are typed by hand: 5000
// and 100000 repeat kMaxRuns and kMaxPlayers and must change with them. --worker is left out of
// the list.
std::string HelpText() {
    return R"(Chibi Road

Usage:
  chibiroad [options]                        play in a window (540x960, resizable)
  chibiroad --headless --script FILE [...]   run a scenario script without a window;
                                             exit 0 when every check holds
  chibiroad --bot [--runs N] [--headless]    the autopilot plays N runs (default 1) in a
                                             window, or without one; a line per run
  chibiroad simulate --runs N --out DIR      N autopilot runs without a window from a new
                                             save in DIR/save (or --save-dir); writes
                                             runs.csv, stage.svg, coins.svg, report.md
  chibiroad simulate --players P --runs N --out DIR [--jobs J] [--shard K/N]
                                             P players, each from a new save of its
                                             own (DIR/players/NNN), N runs each, on J
                                             worker processes; report.md shows the
                                             spread across the players
  chibiroad simulate compare A B             two reports side by side
  chibiroad simulate merge OUT DIR...        joins the shares of a --shard simulation

Options:
  --content DIR          content folder (default: "content" next to the executable,
                         else the source tree's content folder)
  --save-dir DIR         folder of the save file and the services' files (default: the
                         per-user data folder); it must be writable
  --seed N               seed of the shared random generator (0..4294967295)
  --screenshot-dir DIR   folder for script screenshots given by relative names
  --services FILE        behaviour of the stand-in ad, consent, push/analytics and
                         review services, over content/services.json (same keys)
  --art-cache DIR        folder of the painted art kept between runs, painted again
                         whenever the art recipes, fonts or painter change (default:
                         $CHIBI_ART_CACHE, else $XDG_CACHE_HOME/chibiroad, else
                         ~/.cache/chibiroad)
  --verbose              also print the log's information lines (by default the
                         terminal shows errors only)
  --show-fps             show the frame rate and frame time in the window from the
                         start (F3 shows and hides them while playing)
  --runs N               runs for --bot and simulate (1..5000)
  --frames N             close the window after N frames, as if the player closed it
                         (for tests and demos)
  --out DIR              folder of simulate's report
  --players P            simulated players (1..100000); player 0 plays --seed itself
  --jobs J               worker processes at once (default: every core it may use)
  --shard K/N            play only the players i with i mod N = K - 1 (1 <= K <= N)
  --help                 this text

Exit codes: 0 success, 1 a failed check, an autopilot that had to stop or no display,
2 bad options or a script error, 3 a content error, 4 --bot or simulate played its runs
but could not save their progress, 130 a many-player simulation stopped by Ctrl-C.
)";
}

}  // namespace app
