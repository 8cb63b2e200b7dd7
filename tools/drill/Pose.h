#pragma once

namespace drill {

// A place on the field and the way the robot faces there.
struct Pose {
    float x = 0.0f;        // m
    float y = 0.0f;        // m
    float heading = 0.0f;  // degrees, 0 along +x, counter-clockwise
};

// The same pose seen from the other half: a team on the right reasons with its own goal at
// x = -15, so its frame is the server's turned by half a turn.
Pose mirrored(const Pose& pose);

}  // namespace drill
