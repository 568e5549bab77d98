#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// A file of painted sprites, so that a process paints its art from the recipes only when the
// recipes, the fonts or the painter changed since the file was written. The file is a header
// (magic "CHIBIART", format version, sprite count, the key it was painted for, the size of
// the data after the header and a checksum of both) and then, for each sprite, its name,
// size, pivot, scale and RGBA pixels, in the byte order of the machine that wrote it.
// Nothing in the file is trusted before it has been checked: a file that is missing, not a
// regular file (a FIFO, a folder, a symbolic link), too large, truncated, padded, damaged or
// written for another key is a miss, and the caller paints again and writes a new one.
class ArtCache {
public:
    // The largest cache file read: far above the shipped art (a few megabytes), far below
    // what would hurt a phone.
    static constexpr uint64_t kMaxFileBytes = 256ull << 20;
    static constexpr uint32_t kFormatVersion = 1;

    // The cache file in `folder`.
    static std::filesystem::path FileIn(const std::filesystem::path& folder);
    // Where the cache lives unless the user says otherwise: $CHIBI_ART_CACHE when it is set
    // and not empty, else the per-user cache folder (empty when there is none).
    static std::filesystem::path DefaultFolder();

    struct Contents {
        std::vector<std::unique_ptr<Sprite>> sprites;  // in the order they were written
        std::string problem;                           // why there are none; empty on a hit
    };
    // The sprites in `file` when it is an intact cache written for `key`. Never throws.
    static Contents Read(const std::filesystem::path& file, uint64_t key);
    // Writes `sprites` for `key` into `file` without ever showing a half-written file: a
    // temporary file beside it, flushed to disk, then renamed over it (so concurrent
    // writers leave one whole file or the other). Creates the folder. Returns "" or why the
    // file could not be written. Temporary files other writers left behind more than ten
    // minutes ago (killed before their rename) are removed. Never throws.
    static std::string Write(const std::filesystem::path& file, uint64_t key,
                             const std::vector<const Sprite*>& sprites);
};

}  // namespace engine
