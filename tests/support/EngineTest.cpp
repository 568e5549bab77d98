#include "tests/support/EngineTest.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameTypes.h"
#include "tests/support/Probe.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Engine::Reset();
    engine::Engine::Start();
    game::RegisterGameTypes();
    RegisterTestTypes();
    Probe::Journal().clear();
    engine::Random::Seed(12345);
    engine::Log::SetEchoToStderr(false);
    logListener_ = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { logLines_.push_back(line); });
    if (const char* dir = std::getenv("CHIBI_CONTENT_DIR")) engine::SceneManager::SetContentRoot(dir);
}

void EngineTest::TearDown() {
    engine::Log::RemoveListener(logListener_);
    engine::Engine::Reset();
    if (!contentDir_.empty()) std::filesystem::remove_all(contentDir_);
}

void EngineTest::Frames(int count) { engine::Engine::Frames(count); }

std::filesystem::path EngineTest::WriteContent(const std::string& relativePath, const std::string& text) {
    if (contentDir_.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        contentDir_ = std::filesystem::temp_directory_path() /
                      ("chibi-content-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(::getpid()));
        std::filesystem::remove_all(contentDir_);
        engine::SceneManager::SetContentRoot(contentDir_);
    }
    const auto path = contentDir_ / relativePath;
    std::filesystem::create_directories(path.parent_path());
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
