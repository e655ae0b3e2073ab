/*
 * Makes a uniquely named directory, deletes its tree again, and reads whole files through a stream
 * buffer.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "ss-XXXXXX";
    // mkdtemp overwrites the X's in place, so path_ takes the name only after it has succeeded.
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    path_ = name;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

}  // namespace test
