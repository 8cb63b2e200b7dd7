#pragma once

#include <stdexcept>
#include <string>

// A configuration problem: a file, group or key that is missing, a malformed line, or a value that
// does not read as the type asked for. The text names the file, group and key (or the file and line)
// so that the user can find the mistake; the entry point prints it and exits with a non-zero status.
class ConfigError : public std::runtime_error {
public:
    explicit ConfigError(const std::string& what) : std::runtime_error("configuration error: " + what) {}
};
