#pragma once

#include "drill/GroundTruth.h"

#include "Utilities/Types.h"

#include <optional>

namespace drill {

// The robot that touched the ball last, as the ground truth shows it (the monitor names no
// toucher): a touch is a change of the ball's velocity by more than touchSpeedChange between two
// scenes while a robot's torso is within touchRadius of the ball on the ground; the nearest such
// robot touched it.
class LastTouch {
public:
    static constexpr float touchSpeedChange = 0.3f;  // m/s
    static constexpr float touchRadius = 0.35f;      // m

    struct Robot {
        TeamSide side = SIDE_LEFT;
        int number = 0;
        float distance = 0.0f;  // m, torso to ball on the ground
    };

    // One scene at that game time (s): the ball and the robot nearest to it, if any.
    void see(float time, const BallPosition& ball, const std::optional<Robot>& nearest);
    const std::optional<Robot>& toucher() const { return last; }
    // Forgets the toucher, as after a goal.
    void reset() { last.reset(); }

private:
    std::optional<Robot> last;
    BallPosition lastBall;
    float lastTime = 0.0f;
    bool seen = false;
    float lastVx = 0.0f;  // m/s
    float lastVy = 0.0f;  // m/s
};

}  // namespace drill
