#pragma once

#include <string>
#include <vector>

// The messages of a recording in tests/data/server-messages/, one whole server message per line.
std::vector<std::string> readRecording(const std::string& fileName);
