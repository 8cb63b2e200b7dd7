/*
 * Loads a recording from the test data folder as its non-empty lines in file order, and throws if
 * the file cannot be opened.
 */
#include "Support/Recording.h"

#include <fstream>
#include <stdexcept>

std::vector<std::string> readRecording(const std::string& fileName, const std::string& folder) {
    const std::string path = std::string(TEST_DATA_DIR) + "/" + folder + "/" + fileName;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> messages;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            messages.push_back(line);
    }
    return messages;
}
