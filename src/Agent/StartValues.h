#pragma once

#include <string>
#include <string_view>

// The start-up values of Agent.conf, read and checked; a value out of range is a configuration
// error naming its file, group and key. The checks are shared with the command line's.

bool isUniformNumber(int number);  // 1 to 11
bool isRobotType(int type);        // 0 to 4, the types the server can build
bool isPort(int port);             // 1 to 65535
// Letters, digits, '_' and '-' only, since the name goes into the init message as it is (a blank
// or a parenthesis would change what the server reads).
bool isTeamName(std::string_view name);

// Agent/Public/UniformNumber (it also names the log file).
int readUniformNumber();
// Agent/Public/TeamName.
std::string readTeamName();
// Agent/Public/Type: a type the server cannot build would leave the player waiting for a robot
// that never comes.
int readRobotType();
// Agent/Server/PlayerPort.
int readPlayerPort();
