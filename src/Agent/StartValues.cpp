/*
 * Pairs plain predicates, which know nothing of the configuration, with readers that look a value
 * up, convert it, test it with the matching predicate and reject it on failure. The readers keep
 * no state and look the value up anew at each call, so the player can call them once at start-up
 * just to check and again later for the value.
 */
#include "Agent/StartValues.h"

#include "Utilities/Config.h"

#include <algorithm>

namespace {

constexpr int firstUniformNumber = 1;
constexpr int lastUniformNumber = 11;
constexpr int firstRobotType = 0;
constexpr int lastRobotType = 4;
constexpr int firstPort = 1;
constexpr int lastPort = 65535;

// Explicit ranges keep the test independent of the locale, and a negative char simply fails.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool isUniformNumber(int number) { return number >= firstUniformNumber && number <= lastUniformNumber; }

bool isRobotType(int type) { return type >= firstRobotType && type <= lastRobotType; }

bool isPort(int port) { return port >= firstPort && port <= lastPort; }

// all_of is true for an empty range, so emptiness needs its own test.
bool isTeamName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

int readUniformNumber() {
    const ConfigValue& value = config["Agent"]["Public"]["UniformNumber"];
    const int number = value.asInt();
    if (!isUniformNumber(number))
        value.reject("is not a uniform number from 1 to 11");
    return number;
}

std::string readTeamName() {
    const ConfigValue& value = config["Agent"]["Public"]["TeamName"];
    const std::string& name = value.asString();
    if (!isTeamName(name))
        value.reject("is not a team name (letters, digits, '_' and '-' only)");
    return name;
}

int readRobotType() {
    const ConfigValue& value = config["Agent"]["Public"]["Type"];
    const int type = value.asInt();
    if (!isRobotType(type))
        value.reject("is not a robot type from 0 to 4");
    return type;
}

int readPlayerPort() {
    const ConfigValue& value = config["Agent"]["Server"]["PlayerPort"];
    const int port = value.asInt();
    // Tested as an int: 65536 is refused here, whereas in 16 bits it would wrap to 0.
    if (!isPort(port))
        value.reject("is not a port from 1 to 65535");
    return port;
}
