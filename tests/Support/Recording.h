#pragma once

#include <string>
#include <vector>

// The messages of a recording in tests/data/<folder>/, one whole server message per line:
// server-messages/ holds what the player's port sent, monitor/ what the monitor port sent.
std::vector<std::string> readRecording(const std::string& fileName,
                                       const std::string& folder = "server-messages");
