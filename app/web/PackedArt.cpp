/*
 * In a browser build, unpacks art.cache.zst in the folder named by CHIBI_ART_CACHE into art.cache
 * beside it; elsewhere it does nothing. The art must be unpacked before the art cache is read for
 * it to be of use.
 */
#include "app/web/PackedArt.h"

#if defined(__EMSCRIPTEN__)
#include <zstd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#endif

namespace app {

#if defined(__EMSCRIPTEN__)
namespace {

// The whole packed file unpacked, or empty with `problem` said.
std::vector<char> Unpack(const std::filesystem::path& packed, std::string& problem) {
    std::ifstream in(packed, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const unsigned long long size = ZSTD_getFrameContentSize(bytes.data(), bytes.size());
    // An unreadable or empty file ends here too, as no bytes hold no frame header. The size is
    // checked before it is used to allocate; 2147483648 bytes is the largest accepted.
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || size > (1ull << 31)) {
        problem = "not a zstd frame of a known size";
        return {};
    }
    std::vector<char> out(static_cast<size_t>(size));
    const size_t written = ZSTD_decompress(out.data(), out.size(), bytes.data(), bytes.size());
    if (ZSTD_isError(written) || written != out.size()) {
        problem = ZSTD_isError(written) ? ZSTD_getErrorName(written) : "shorter than its header says";
        return {};
    }
    return out;
}

}  // namespace

void UnpackPackagedArt() {
    const char* folder = std::getenv("CHIBI_ART_CACHE");
    if (folder == nullptr) return;
    const std::filesystem::path packed = std::filesystem::path(folder) / "art.cache.zst";
    std::error_code error;
    if (!std::filesystem::exists(packed, error)) return;
    std::string problem;
    const std::vector<char> art = Unpack(packed, problem);
    // Removed after a failed unpacking as well, so a later call returns at the exists check. On
    // success it goes before art.cache is written, so the two files do not take up room together.
    std::filesystem::remove(packed, error);  // its memory is the page's
    if (art.empty()) {
        engine::Log::Error("The packed art {0} does not unpack ({1}); the art is painted instead", packed.string(),
                           problem);
        return;
    }
    std::ofstream out(std::filesystem::path(folder) / "art.cache", std::ios::binary);
    out.write(art.data(), static_cast<std::streamsize>(art.size()));
}
#else
void UnpackPackagedArt() {}
#endif

}  // namespace app
