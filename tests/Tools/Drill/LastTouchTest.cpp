/*
 * Shows a LastTouch short series of scenes and checks whom it names as the last to touch the ball.
 * A touch needs two things in the same scene: a changed ball velocity, worked out from successive
 * positions and times, and a robot close enough to have caused it. The toucher then stays until
 * another touch or a reset.
 */
#include "drill/LastTouch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using drill::BallPosition;
using drill::LastTouch;

namespace {

struct Scene {
    float time;  // s
    float ballX;
    std::optional<LastTouch::Robot> nearest;
};

// The toucher after the scenes, the ball moving along x (scenes 0.04 s apart, as the monitor's).
std::optional<int> toucherAfter(const std::vector<Scene>& scenes) {
    LastTouch touch;
    for (const Scene& s : scenes)
        touch.see(s.time, BallPosition{s.ballX, 0.0f, 0.042f}, s.nearest);
    // Reduced to the number, so that a case can state its result as 9, 4 or nobody.
    return touch.toucher() ? std::optional<int>(touch.toucher()->number) : std::nullopt;
}

// The last value is the distance to the ball in metres: 0.2 and 0.25 are within reach, 0.5 is not.
const LastTouch::Robot near9{SIDE_LEFT, 9, 0.2f};
const LastTouch::Robot far9{SIDE_LEFT, 9, 0.5f};
const LastTouch::Robot near4{SIDE_RIGHT, 4, 0.25f};

}  // namespace

TEST(LastTouch, TheNearRobotWhenTheBallsVelocityChanges) {
    const struct {
        const char* what;
        std::vector<Scene> scenes;
        std::optional<int> toucher;
    } cases[] = {
        {"at rest beside a robot",
         {{1.00f, 0.0f, near9}, {1.04f, 0.0f, near9}, {1.08f, 0.0f, near9}},
         std::nullopt},
        {"kicked from rest", {{1.00f, 0.0f, near9}, {1.04f, 0.0f, near9}, {1.08f, 0.08f, near9}}, 9},
        {"kicked by a robot too far",
         {{1.00f, 0.0f, far9}, {1.04f, 0.0f, far9}, {1.08f, 0.08f, far9}},
         std::nullopt},
        // 2 m/s, steady, past a robot: no change of velocity.
        {"rolling past",
         {{1.00f, 0.0f, far9}, {1.04f, 0.08f, far9}, {1.08f, 0.16f, near4}, {1.12f, 0.24f, near4}},
         std::nullopt},
        {"kicked, then stopped by another",
         {{1.00f, 0.0f, near9},
          {1.04f, 0.0f, near9},
          {1.08f, 0.08f, near9},
          {1.12f, 0.16f, far9},
          {1.16f, 0.16f, near4}},
         4},
        // A scene shown twice is no second scene.
        {"the same scene again",
         {{1.00f, 0.0f, near9}, {1.04f, 0.08f, far9}, {1.04f, 0.08f, near4}},
         std::nullopt},
    };
    // In the stopping case the ball goes from 2 m/s (0.08 m in 0.04 s) to 0 at 1.16, with robot 4
    // near, so 4 replaces 9.
    for (const auto& c : cases)
        EXPECT_EQ(toucherAfter(c.scenes), c.toucher) << c.what;
}

TEST(LastTouch, ForgetsTheToucherOnReset) {
    LastTouch touch;
    // Two scenes are enough: the first measured velocity, 0.1 m in 0.04 s or 2.5 m/s, already
    // counts as a change.
    touch.see(1.00f, BallPosition{0.0f, 0.0f, 0.042f}, near4);
    touch.see(1.04f, BallPosition{0.1f, 0.0f, 0.042f}, near4);
    ASSERT_TRUE(touch.toucher());
    EXPECT_EQ(touch.toucher()->side, SIDE_RIGHT);
    touch.reset();
    EXPECT_FALSE(touch.toucher());
}
