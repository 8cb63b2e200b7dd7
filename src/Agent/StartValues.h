#pragma once

#include <string>

// The start-up values of Agent.conf, read and checked; a value out of range is a configuration
// error naming its file, group and key.

// Agent/Public/UniformNumber, 1 to 11 (it also names the log file).
int readUniformNumber();
// Agent/Public/TeamName: letters, digits, '_' and '-' only, since it goes into the init message as
// it is (a blank or a parenthesis would change what the server reads).
std::string readTeamName();
// Agent/Server/PlayerPort, 1 to 65535.
int readPlayerPort();
