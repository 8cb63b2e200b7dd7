#pragma once

#include <stdexcept>

// The command line was malformed; the reason and the usage text have been printed.
class UsageError : public std::runtime_error {
public:
    UsageError() : std::runtime_error("malformed command line") {}
};

// Applies the command line's "--option value" pairs to the file "Agent" of the configuration.
// An unknown option, an option without its value, or a value that the player could not use (a
// uniform number outside 1 to 11, a robot type outside 0 to 4, a port outside 1 to 65535, a
// penalty that is not a boolean, a team name with other characters than letters, digits, '_' and
// '-') is refused: standard error says which, then the usage text follows on standard output, and
// UsageError is thrown. An integer value must be nothing but the integer, read as the
// configuration reads integers (decimal, 0x hexadecimal or 0 octal).
void applyCommandLine(int argc, const char* const* argv);
