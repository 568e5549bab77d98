/*
 * Picks the benchmarks' art cache folder, treating an empty environment variable as unset.
 */
#include "bench/BenchArtCache.h"

#include <cstdlib>

std::filesystem::path BenchArtCacheFolder() {
    const char* chosen = std::getenv("CHIBI_ART_CACHE");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : CHIBI_BENCH_ART_CACHE;
}
