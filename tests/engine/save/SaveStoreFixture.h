/*
 * Gives the save tests a real folder on disk and a record of the errors logged during a test, so
 * they can check both what reached the file and how often the store complained. The store, its
 * sync policy and the log are static and outlive a test, so SetUp and TearDown put them back
 * around it. The store starts closed: a test calls Open itself, and Reopen plays the part of a
 * restart.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace engine::testing {

// Each test gets its own empty folder under the system temp folder, a closed store and
// the errors logged while it runs.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::Close();
        // mkdtemp overwrites the six X characters in place, hence the mutable string that becomes
        // the folder only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "chibi-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Log::SetEchoToStderr(false);
        listenerId = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Error) return;
            std::lock_guard lock(errorsMutex);
            errors.push_back(message);
        });
    }

    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does; errors from
        // the Close below are not recorded.
        Log::RemoveListener(listenerId);
        Log::SetEchoToStderr(true);
        SaveStore::SetSyncPolicy(SaveStore::SyncPolicy::EverySave);
        SaveStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Reopen() {
        SaveStore::Close();
        SaveStore::Open(folder);
    }

    std::vector<std::string> Errors() {
        std::lock_guard lock(errorsMutex);
        return errors;
    }

    void ClearErrors() {
        std::lock_guard lock(errorsMutex);
        errors.clear();
    }

    std::filesystem::path SaveFile() const { return folder / "save.json"; }

    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names of everything in `where`, sorted.
    static std::vector<std::string> FolderEntries(const std::filesystem::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order, so exact comparisons need the sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;

private:
    int listenerId = 0;
    std::mutex errorsMutex;
    std::vector<std::string> errors;
};

}  // namespace engine::testing
