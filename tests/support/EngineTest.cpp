/*
 * Brings the engine to a known state before each test and clears up after it. SetUp restarts the
 * engine, registers types, fixes the random seed, starts gathering log lines and opens a save
 * store in a folder named after the test. WriteContent moves the content root to a folder of the
 * test's own, which TearDown deletes along with the save folder.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/art/ArtCache.h"
#include "engine/art/ArtRecipes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/Probe.h"

namespace testing_support {
namespace {

// A folder name unique to the running test (parameterised names contain '/').
std::filesystem::path TestFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two programs running the same test at once out of each other's folders.
    std::string name = prefix + "-" + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::temp_directory_path() / name;
}

}  // namespace

void EngineTest::SetUp() {
    engine::Engine::Reset();
    engine::Engine::Start();
    game::RegisterGameTypes();
    RegisterTestTypes();
    Probe::Journal().clear();
    engine::Random::Seed(12345);
    engine::Log::SetEchoToStderr(false);
    logListener_ =
        engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { logLines_.push_back(line); });
    if (const char* dir = std::getenv("CHIBI_CONTENT_DIR")) engine::SceneManager::SetContentRoot(dir);
    saveDir_ = TestFolder("chibi-save");
    std::filesystem::remove_all(saveDir_);
    engine::SaveStore::Open(saveDir_);
}

void EngineTest::TearDown() {
    // Removed first, so lines logged while the engine resets are not gathered.
    engine::Log::RemoveListener(logListener_);
    engine::Engine::Reset();
    engine::SaveStore::Close();
    std::filesystem::remove_all(saveDir_);
    // Empty unless the test called WriteContent.
    if (!contentDir_.empty()) std::filesystem::remove_all(contentDir_);
}

std::filesystem::path EngineTest::TestArtCacheFolder() {
    const char* chosen = std::getenv("CHIBI_ART_CACHE");
    // A variable set to an empty string counts as unset.
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : CHIBI_TEST_ART_CACHE;
}

void EngineTest::LoadShippedArt() {
    // A static local is initialised once, so later calls skip the loading; if it throws, the next
    // call tries again.
    static const bool loaded = [] {
        const char* dir = std::getenv("CHIBI_CONTENT_DIR");
        engine::ArtRecipes::LoadAll(std::filesystem::path(dir ? dir : "content") / "art", TestArtCacheFolder());
        return true;
    }();
    (void)loaded;
}

void EngineTest::Frames(int count) { engine::Engine::Frames(count); }

std::filesystem::path EngineTest::WriteContent(const std::string& relativePath, const std::string& text) {
    // Only the first call makes the folder, so files from later calls sit beside the earlier ones.
    if (contentDir_.empty()) {
        contentDir_ = TestFolder("chibi-content");
        std::filesystem::remove_all(contentDir_);
        engine::SceneManager::SetContentRoot(contentDir_);
    }
    std::filesystem::path path = contentDir_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
}

bool EngineTest::LogContains(const std::string& text) const {
    for (const auto& line : logLines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
