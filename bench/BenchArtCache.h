#pragma once

#include <filesystem>

// The art cache the benchmarks share: $CHIBI_ART_CACHE, else the build folder's, so a run
// paints the shipped art only when it changed and never touches the user's own cache.
std::filesystem::path BenchArtCacheFolder();
