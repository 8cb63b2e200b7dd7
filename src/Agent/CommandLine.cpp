/*
 * Takes the command line into the configuration and then tests the values of the options that have
 * a rule. The pairs are stored first and checked afterwards, so a refused value is already in the
 * configuration when UsageError is thrown. The table valueChecks ties an option to its test and to
 * the words of the error message; an option without a row there is not tested here.
 */
#include "Agent/CommandLine.h"

#include "Agent/StartValues.h"
#include "Utilities/Config.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace {

// The whole text as an integer, or false. Base 0 as the configuration's integer reads; no
// leading blank, which the configuration would not read either.
bool wholeInteger(const char* text, int& number) {
    // This also refuses an empty text, whose first character is the terminator.
    if (!(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return false;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise refuse
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    // A lone "-" leaves end at text, and "12a" leaves it at the "a". Because of base 0, "010" is 8
    // while "08" stops at the 8 and is refused.
    if (errno != 0 || end == text || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return false;
    number = static_cast<int>(value);
    return true;
}

bool uniformNumberText(const char* text) {
    int number = 0;
    return wholeInteger(text, number) && isUniformNumber(number);
}

bool robotTypeText(const char* text) {
    int type = 0;
    return wholeInteger(text, type) && isRobotType(type);
}

bool portText(const char* text) {
    int port = 0;
    return wholeInteger(text, port) && isPort(port);
}

// Only the given text is lowered, so the wanted words must be in lower case: "True" is accepted,
// "yes" is not.
bool booleanText(const char* text) {
    std::string_view word = text;
    const auto is = [&](std::string_view wanted) {
        if (word.size() != wanted.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(word[i])) != wanted[i])
                return false;
        return true;
    };
    return is("true") || is("false") || is("1") || is("0");
}

bool teamNameText(const char* text) { return isTeamName(text); }

struct ValueCheck {
    std::string_view option;
    bool (*accepts)(const char* text);
    const char* expected;
};

constexpr const char* teamNameExpected = "a team name (letters, digits, '_' and '-' only)";

constexpr std::array<ValueCheck, 6> valueChecks{{
    {"--number", uniformNumberText, "a uniform number from 1 to 11"},
    {"--type", robotTypeText, "a robot type from 0 to 4"},
    {"--player-port", portText, "a port from 1 to 65535"},
    {"--penalty", booleanText, "a boolean (true, false, 1 or 0)"},
    {"--team", teamNameText, teamNameExpected},
    {"--name", teamNameText, teamNameExpected},
}};

}  // namespace

void applyCommandLine(int argc, const char* const* argv) {
    if (!config["Agent"].setByArguments(argc, argv))
        throw UsageError();
    // Options stand at the odd places with their value behind them. A repeated option is tested at
    // each occurrence.
    for (int i = 1; i + 1 < argc; i += 2) {
        for (const ValueCheck& check : valueChecks) {
            if (check.option != argv[i] || check.accepts(argv[i + 1]))
                continue;
            std::cerr << "command line: " << argv[i] << " '" << argv[i + 1] << "' is not " << check.expected
                      << "\n";
            ConfigFile::argumentsError(argv[0]);
            throw UsageError();
        }
    }
}
