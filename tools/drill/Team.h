#pragma once

#include "drill/Session.h"

#include "Decision/Decision.h"

#include <array>
#include <string>
#include <sys/types.h>

namespace drill {

// Robot type by uniform number (index 1 to 11) as scripts/team-types.txt gives it, the one place
// that choice is made. Throws DrillError when the file cannot be read or misses a number.
std::array<int, 12> teamTypes(const std::string& path = "scripts/team-types.txt");

// A whole team of ours on the left of a real-time server: the drill's own player runs the decision
// as the shipped agent does, and the shipped agent plays every other number with the robot type of
// the team table.
class Team {
public:
    static constexpr int size = 11;

    explicit Team(Session& session);

    // Starts the other ten players half a second apart (two robots joining in one server frame
    // hang the server), the drill's player deciding meanwhile, and follows the field until all
    // eleven stand in the scene. Throws DrillError in sync mode or on the right.
    void join();
    // One cycle of the drill's player with the decision; the separate beam messages the decision
    // sent in it (each took one more server message).
    int step();
    void run(int cycles);

    // How far the robot of that number stands from its formation place (Formation/Beam/p<n>), in
    // the team's frame: position (m) and heading (degrees).
    struct Offset {
        double position = 0;
        double heading = 0;
    };
    Offset offFormation(int number) const;
    // The players that lie on the ground.
    int fallen() const;
    // The started players that no longer run.
    int ended();

    Decision& decision() { return own; }

private:
    Session& session;
    Decision own;
    std::array<pid_t, size + 1> pids{};  // 0 for the drill's own player
};

}  // namespace drill
