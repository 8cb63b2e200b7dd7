#include "Utilities/Config.h"

#include "Utilities/ConfigError.h"

#include <array>
#include <algorithm>
#include <fstream>
#include <iostream>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

struct ArgumentOption {
    std::string_view option;
    const char* group;
    const char* key;
};

// "--name" sets the team name too; the usage text does not list it.
constexpr std::array<ArgumentOption, 7> argumentOptions{{
    {"--host", "Server", "HostName"},
    {"--player-port", "Server", "PlayerPort"},
    {"--number", "Public", "UniformNumber"},
    {"--team", "Public", "TeamName"},
    {"--penalty", "Public", "Penalty"},
    {"--name", "Public", "TeamName"},
    {"--type", "Public", "Type"},
}};

}  // namespace

void ConfigFile::readFile(const std::string& path) {
    if (name.empty())
        name = path;
    std::ifstream in(path);
    if (!in)
        throw ConfigError("cannot open " + path);
    addGroup("");
    ConfigGroup* current = groups.find("");
    std::string line;
    std::size_t lineNumber = 0;
    // Lines end at a line feed only: a carriage return stays part of the line.
    while (std::getline(in, line))
        readLine(line, path, ++lineNumber, current);
}

void ConfigFile::readLine(std::string_view line, const std::string& path, std::size_t lineNumber,
                          ConfigGroup*& current) {
    const auto error = [&](const std::string& what) {
        throw ConfigError(path + ", line " + std::to_string(lineNumber) + ": " + what);
    };
    const std::size_t comment = std::min(line.find('#'), line.size());
    std::size_t s = 0;
    while (s < comment && isBlank(line[s]))
        ++s;
    if (s == comment)
        return;  // empty, blank or comment line
    std::size_t e = comment - 1;
    while (isBlank(line[e]))
        --e;
    if (s == e)
        return;  // a single character before the comment
    if (line[s] == '[') {
        if (line[e] != ']')
            error("a group line must end with ']'");
        const std::string group(line.substr(s + 1, e - s - 1));
        addGroup(group);
        current = groups.find(group);
        return;
    }
    const std::size_t equals = line.find('=', s);
    if (equals == std::string_view::npos || equals >= comment)
        error("neither a [group] line nor a key = value line");
    if (equals == s)
        error("a key line needs a key before its '='");
    std::size_t keyEnd = equals - 1;
    while (isBlank(line[keyEnd]))
        --keyEnd;
    std::size_t valueBegin = equals + 1;
    while (valueBegin <= e && isBlank(line[valueBegin]))
        ++valueBegin;
    // A key with nothing after its '=' stores an empty value; every typed read of it is an error.
    const std::string_view valueText =
        valueBegin <= e ? line.substr(valueBegin, e - valueBegin + 1) : std::string_view{};
    current->add(std::string(line.substr(s, keyEnd - s + 1)), std::string(valueText));
}

bool ConfigFile::setByArguments(int argc, const char* const* argv) {
    if (argc < 2)
        return true;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view option = argv[i];
        const ArgumentOption* match = nullptr;
        for (const ArgumentOption& candidate : argumentOptions)
            if (candidate.option == option)
                match = &candidate;
        if (match == nullptr || i + 1 >= argc) {
            std::cerr << "command line: "
                      << (match == nullptr ? "unknown option '" + std::string(option) + "'"
                                           : std::string(option) + " needs a value")
                      << "\n";
            argumentsError(argv[0]);
            return false;
        }
        (*this)[match->group].add(match->key, argv[i + 1]);
    }
    return true;
}

void ConfigFile::argumentsError(const std::string& programName) {
    std::cout << "Usage : " << programName << " [Options]\n"
              << "Options :\n"
              << "  --team teamname           : Set teamname to connect to server\n"
              << "  --host hostname           : Set hostname to connect to server\n"
              << "  --player-port portnum     : Set player port number to connect to server\n"
              << "  --number pnum             : Set player number\n"
              << "  --penalty boolean         : Penalthy Mode\n"
              << "  --type NAO type Number    : Set NAO type\n"
              << "\n"
              << std::flush;
}
