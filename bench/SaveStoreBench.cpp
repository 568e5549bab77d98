#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

// 1,000 SaveInt calls into a store of a few dozen keys, each one a full durable rewrite
// (temporary file, fsync, rename, folder fsync): the cost of a burst of saves.
void BM_SaveStoreThousandSaveInts(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "chibi-save-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    engine::Log::SetEchoToStderr(false);
    engine::SaveStore::Open(folder);
    for (int i = 0; i < 40; ++i) engine::SaveStore::SaveBool("card" + std::to_string(i), true);

    for (auto _ : state) {
        for (int32_t i = 0; i < 1000; ++i) engine::SaveStore::SaveInt("coin", i);
    }
    state.SetItemsProcessed(state.iterations() * 1000);

    engine::SaveStore::Close();
    engine::Log::SetEchoToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveStoreThousandSaveInts)->Unit(benchmark::kMillisecond);

}  // namespace
