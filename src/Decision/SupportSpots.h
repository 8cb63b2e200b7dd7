#pragma once

#include <array>

#include "Mathematics/Vector.h"

// Where a field player that does not go for the ball stands, by its role, its uniform number and
// the ball (field frame, m; z = 0). Pure functions of their arguments.
namespace support {

// Attackers: a metre behind the ball (players 9 and 10) or level with it, at most back to x = -6
// or -5; player 9 to the ball's left, 10 to its right, 11 and any other attacker on its line.
Vector attackSpot(int unum, const Vector& ball);
// Half backs: x in proportion to the ball's distance from the own goal, mirrored while the ball
// is in the opponents' half; player 7 to the left of the ball, 8 to its right.
Vector halfBackSpot(int unum, const Vector& ball);
// Defenders: in front of the own goal, players 4 and 5 further out, at the agent's own y.
Vector defenceSpot(int unum, const Vector& ball, float selfY);
// On the goal line while the ball is in the box: x by the ball's x; y = selfY plus the ball's
// offset in y from the teammate nearest to it in y (team[i]: the position of number i + 1, the
// agent's own entry at its own position).
Vector goalLineSpot(int unum, const Vector& ball, float selfY, const std::array<Vector, 11>& team);

}  // namespace support
