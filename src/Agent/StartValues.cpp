/*
 * Reads single start-up settings from the configuration and checks each before handing it out.
 * Nothing is cached, so every call reads and checks again.
 */
#include "Agent/StartValues.h"

#include "Utilities/Config.h"

#include <algorithm>

namespace {

constexpr int firstUniformNumber = 1;
constexpr int lastUniformNumber = 11;
constexpr int firstPort = 1;
constexpr int lastPort = 65535;

// Explicit ranges keep the test independent of the locale, which isalnum would not be.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

int readUniformNumber() {
    const ConfigValue& value = config["Agent"]["Public"]["UniformNumber"];
    const int number = value.asInt();
    if (number < firstUniformNumber || number > lastUniformNumber)
        value.reject("is not a uniform number from 1 to 11");
    return number;
}

std::string readTeamName() {
    const ConfigValue& value = config["Agent"]["Public"]["TeamName"];
    const std::string& name = value.asString();
    // The empty name needs its own test, because all_of is true for an empty range.
    if (name.empty() || !std::all_of(name.begin(), name.end(), isNameCharacter))
        value.reject("is not a team name (letters, digits, '_' and '-' only)");
    return name;
}

int readPlayerPort() {
    const ConfigValue& value = config["Agent"]["Server"]["PlayerPort"];
    const int port = value.asInt();
    if (port < firstPort || port > lastPort)
        value.reject("is not a port from 1 to 65535");
    return port;
}
