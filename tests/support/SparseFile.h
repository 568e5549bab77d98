#pragma once

#include <cstdint>
#include <filesystem>

namespace testing_support {

// Makes `file` a sparse file of `bytes` bytes: as large as a reader sees it, yet it takes no
// room on the disk, so a test can offer a gigabyte that a reader must refuse unread.
void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t bytes);

}  // namespace testing_support
