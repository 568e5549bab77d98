#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Fixture for tests that need a clean engine: every object, routine and tween from an
// earlier test is gone, the clock is at zero, engine and game types are registered and
// content is read from the repository's content folder (or a test's own folder); the save
// store is open on an empty folder of the test's own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws the shipped art recipes into sprites, once per test program (sprites live for
    // the process), so shipped scenes that name "sprite:..." load. The painted sprites come
    // from TestArtCacheFolder() when it holds them.
    static void LoadShippedArt();
    // The art cache test programs share: $CHIBI_ART_CACHE, else the build folder's.
    static std::filesystem::path TestArtCacheFolder();
    // Runs `count` headless frames of 1/60 s.
    static void Frames(int count);
    // Writes `text` to `relativePath` under a fresh content folder for this test and makes
    // it the content root; returns the file's path.
    std::filesystem::path WriteContent(const std::string& relativePath, const std::string& text);
    // Log lines written since SetUp.
    const std::vector<std::string>& LogLines() const { return logLines_; }
    bool LogContains(const std::string& text) const;
    // Folder of this test's save store (opened fresh in SetUp, removed in TearDown).
    const std::filesystem::path& SaveDir() const { return saveDir_; }

private:
    std::filesystem::path contentDir_;
    std::filesystem::path saveDir_;
    std::vector<std::string> logLines_;
    int logListener_ = 0;
};

}  // namespace testing_support
