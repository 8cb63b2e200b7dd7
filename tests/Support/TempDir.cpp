/*
 * Gives a test its own directory for as long as the object lives, with text files written and read
 * by paths relative to it.
 */
#include "Support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "player-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary directory");
    root = buffer.data();
}

TempDir::~TempDir() {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempDir::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string TempDir::read(const std::string& relative) const {
    std::ifstream in(root / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
