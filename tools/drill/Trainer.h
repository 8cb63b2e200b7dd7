#pragma once

#include "Utilities/Types.h"

#include <string>
#include <string_view>

// The texts of the trainer commands the monitor port takes. Positions are in the server's field
// frame (the left team's view), in metres; numbers print with 6 significant digits.
namespace drill::trainer {

// "(playMode PlayOn)": any of the server's play-mode names.
std::string playMode(std::string_view name);
// "(time 0)": sets the game time, in seconds; a drill longer than a game's two halves (600 s of
// play) starts its trials again from 0, before the game ends and the server freezes the robots.
std::string gameTime(float seconds);
// "(ball (pos 1 2 0.042))"; the server takes it in PlayOn only.
std::string placeBall(float x, float y, float z);
// "(ball (pos 1 2 0.042) (vel 3 0 0))", the velocity in m/s.
std::string placeBall(float x, float y, float z, float vx, float vy, float vz);
// "(agent (unum 9) (team Left) (move -5 2 0.4 90))": places the robot facing heading (degrees,
// 0 along +x). The command's angle turns the other way round from the heading by a quarter
// turn: 90 faces -x.
std::string moveAgent(TeamSide side, int uniformNumber, float x, float y, float z, float heading);

}  // namespace drill::trainer
