/*
 * Derives the ball's velocity from successive scenes and compares it with the previous one, so
 * that a sudden change close to a robot makes that robot the toucher.
 */
#include "drill/LastTouch.h"

#include <cmath>

namespace drill {

void LastTouch::see(float time, const BallPosition& ball, const std::optional<Robot>& nearest) {
    if (seen && time == lastTime)
        return;  // the same scene again
    if (seen && time > lastTime) {
        const float dt = time - lastTime;
        const float vx = (ball.x - lastBall.x) / dt;
        const float vy = (ball.y - lastBall.y) / dt;
        // From rest, 0.04 m in 0.1 s is a change of 0.4 m/s, enough for a touch.
        if (std::hypot(vx - lastVx, vy - lastVy) > touchSpeedChange && nearest &&
            nearest->distance < touchRadius)
            last = nearest;
        lastVx = vx;
        lastVy = vy;
    } else {
        lastVx = 0.0f;  // the first scene, or the clock set back
        lastVy = 0.0f;
    }
    lastBall = ball;
    lastTime = time;
    seen = true;
}

}  // namespace drill
