#pragma once

#include "Utilities/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace drill {

// A robot's own body parts touching each other, as the server's log reports them: one line per
// cycle of contact, such as
//   ANALYSECOLLISIONS: Collision GTime 45.0608 Team 1 Pl 2 rfoot lfoot
// (team 1 the left side, 2 the right). The server freezes the robot's joints for a second when it
// sees one, so an episode of contact lasts about that long.
struct CollisionEpisode {
    TeamSide side = SIDE_LEFT;
    int number = 0;
    float start = 0.0f;  // s, game time of its first line
    float end = 0.0f;    // s, of its last line
    int lines = 0;
    std::string parts;  // the parts of its first line, such as "rfoot lfoot"
};

// The episodes of the log's collision lines in the order they began: one robot's lines belong to
// one episode while each follows the previous within episodeGap. Other lines, and collision lines
// that do not read as above, are passed over.
std::vector<CollisionEpisode> selfCollisionEpisodes(std::string_view log);

constexpr float episodeGap = 0.1f;  // s, five cycles

}  // namespace drill
