#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "BasicAction/Reset.h"
#include "BasicAction/Turn.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Cycles the plain stance takes on the stand-in from the pose every test starts in.
int stanceCycles() {
    SkillBody body;
    Reset& reset = *body.agent.reset;
    reset.execute(0, 10, 5);
    return body.cyclesUntil([&] { return reset.init(); }, 100);
}

// The sensed hip yaw-pitch of the left and the right leg, degrees.
std::pair<float, float> hipYaws(SkillBody& body) {
    return {body.agent.WM->getLegJoint(1, 0)->getAngle(), body.agent.WM->getLegJoint(1, 1)->getAngle()};
}

// Commands the turn every cycle, as its callers do.
int cyclesToDone(SkillBody& body, Turn& turn, Vector target, double error, double offset, int maxCycles) {
    return body.cyclesUntil([&] { return turn.execute(target, error, offset)->execute(); }, maxCycles);
}

TEST(Turn, TakesTheStanceAndStepsToTheNextSwingOfTheRotatingLegBeforeReportingDone) {
    const int stance = stanceCycles();
    // The robot stands at the origin facing +x; the heading error is the target's direction minus
    // the offset. A right turn (error <= 0) is done after two steps; a left turn makes an unwinding
    // step of the left leg first.
    struct Case {
        const char* name;
        Vector target;
        double error;
        double offset;
        int cycles;  // -1: not done within 200 cycles
    };
    const std::vector<Case> cases = {
        {"right turn within the error", Vector(1.0f, -0.02f, 0.0f), 5, 0, stance + 2 * 4},
        {"left turn within the error", Vector(1.0f, 0.02f, 0.0f), 5, 0, stance + 3 * 4},
        {"offset brings the target in", Vector(0.05f, 1.0f, 0.0f), 5, 90, stance + 2 * 4},
        {"offset turns the robot away", Vector(1.0f, 0.0f, 0.0f), 5, 90, -1},
        {"NaN target is done as a right turn", Vector(static_cast<float>(kNaN), 0.0f, 0.0f), 5, 0,
         stance + 2 * 4},
        {"NaN offset is done as a right turn", Vector(1.0f, 0.0f, 0.0f), 5, kNaN, stance + 2 * 4},
        {"error 0 is never met", Vector(1.0f, 0.0f, 0.0f), 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        Turn& turn = *body.agent.turn;
        EXPECT_EQ(cyclesToDone(body, turn, c.target, c.error, c.offset, 200), c.cycles);
        // No rotation was loaded on the way, and nothing that is not a number reached the state.
        if (c.cycles > 0) {
            EXPECT_EQ(hipYaws(body), std::make_pair(0.0f, 0.0f));
            EXPECT_EQ(turn.state, 0);  // between steps, both feet down
        }
        EXPECT_TRUE(std::isfinite(turn.rotate) && std::isfinite(turn.ly) && std::isfinite(turn.ry));
        for (const auto& d : body.driven())
            EXPECT_TRUE(std::isfinite(d.target)) << d.name;
    }
}

TEST(Turn, DoneIsLatchedUntilTheNextCommandWhichContinuesWithoutANewStance) {
    SkillBody body;
    Turn& turn = *body.agent.turn;
    // Fresh (or reset) the executor reports done without moving: callers command it every cycle.
    bool done = false;
    body.cycle([&] { done = turn.execute(); });
    EXPECT_TRUE(done);
    EXPECT_TRUE(body.driven().empty());

    // A right turn of 30 degrees; the stand-in has no physics, so the heading is moved by hand.
    const Vector target(1.0f, -0.577f, 0.0f);
    EXPECT_EQ(cyclesToDone(body, turn, target, 5, 0, 30), -1);
    body.place(Vector(), -30);
    const int cycles = cyclesToDone(body, turn, target, 5, 0, 8);
    ASSERT_GT(cycles, 0);
    EXPECT_EQ(turn.state, 0);

    // Latched: no leg moves while the setter is not run again.
    for (int i = 0; i < 3; ++i) {
        body.cycle([&] { done = turn.execute(); });
        EXPECT_TRUE(done);
        EXPECT_TRUE(body.driven().empty());
    }
    // A new command still within the tolerance is done at once, one outside steps on at once.
    EXPECT_EQ(cyclesToDone(body, turn, target, 5, 0, 1), 1);
    // The decision loads the rotation in the first cycle, the rotating leg swings in the next.
    for (int i = 0; i < 2; ++i) {
        body.cycle([&] { done = turn.execute(Vector(0.0f, -1.0f, 0.0f), 5, 0)->execute(); });
        EXPECT_FALSE(done);
        EXPECT_TRUE(std::isnan(body.target("lae1")));  // no stance: the arms are not driven
    }
    EXPECT_FALSE(std::isnan(body.target("rle1")));
}

TEST(Turn, RotatingLegCarriesTheProfileAndTheOtherLegsSwingWindsItBack) {
    const int stance = stanceCycles();
    // A profile whose partial sums show every phase: 1, 3, 6, 10 degrees.
    struct Case {
        const char* name;
        Vector target;
        std::vector<float> left, right;  // hip yaw-pitch after each cycle once the stance is reached
        int leftSteps, rightSteps;       // in those cycles, each moving the foot sideways on a left turn
    };
    const std::vector<float> none(36, 0.0f);
    const std::vector<Case> cases = {
        // Right leg first (no rotation), then left; from then on the right leg swings turning and
        // the left leg's swing winds the right hip back to 0.
        {"right turn",
         Vector(0.0f, -1.0f, 0.0f),
         none,
         {0, 0,  0, 0, 0, 0, 0, 0, 1, 3,  6, 10, 9, 7, 4, 0, 1, 3,
          6, 10, 9, 7, 4, 0, 1, 3, 6, 10, 9, 7,  4, 0, 1, 3, 6, 10},
         0,
         0},
        // Left leg, right leg, then an unwinding left step with nothing to unwind; the right leg's
        // next swing already loads the profile onto the standing left leg, which keeps it: the left
        // hip swings between one and two profiles' worth.
        {"left turn",
         Vector(0.0f, 1.0f, 0.0f),
         {0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  3,  6,  10, 11, 13,
          16, 20, 19, 17, 14, 10, 11, 13, 16, 20, 19, 17, 14, 10, 11, 13, 16, 20},
         none,
         5,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        config["Turn"]["turn"].add("RotZ", "1 2 3 4");
        Turn& turn = *body.agent.turn;
        ASSERT_EQ(cyclesToDone(body, turn, c.target, 5, 0, stance), -1);
        std::vector<float> left, right;
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            bool done = true;
            body.cycle([&] { done = turn.execute(c.target, 5, 0)->execute(); });
            EXPECT_FALSE(done);
            const auto [l, r] = hipYaws(body);
            left.push_back(l);
            right.push_back(r);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // A left turn moves each stepping foot by 0.05 of "Yankle" per phase, a right turn not at all.
        double lateral = 0;
        for (int i = 0; i < 4; ++i)
            lateral += 0.05 * config["Turn"]["turn"]["Yankle"][i].asFloat();
        EXPECT_NEAR(turn.ly, c.leftSteps * lateral, 1e-4);
        EXPECT_NEAR(turn.ry, c.rightSteps * lateral, 1e-4);
    }
}

}  // namespace
