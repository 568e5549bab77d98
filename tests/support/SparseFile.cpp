/*
 * Creates or empties a file, then sets its length without writing any content.
 */
#include "tests/support/SparseFile.h"

#include <fstream>

namespace testing_support {

void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t bytes) {
    std::ofstream(file).close();
    std::filesystem::resize_file(file, bytes);
}

}  // namespace testing_support
