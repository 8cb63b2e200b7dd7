#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/Walk.h"
#include "Support/GaitSteps.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The profiles the tests walk with, whatever the shipped files hold. The straight gait's swing is
// 9, 18, 18, 9 mm per phase (54 mm a step), the steering walk's 27 mm in every phase, so each step
// shows which profile each of its phases used; the rotation is 1, 2, 3, 4 degrees per phase.
constexpr double kStraightStepMm = 54;
constexpr double kSteeringPhaseMm = 27;
void useTestProfiles() {
    ConfigGroup& straight = config["backWalk"]["backwalk"];
    straight.add("speed", "0.5");  // joint gain 0.5 x 60 + 40 = 70 percent
    straight.add("Xankle", "0.1 0.2 0.2 0.1");
    straight.add("Zankle", "0.4 0.4 -0.4 -0.4");
    ConfigGroup& steering = config["omniBackWalk"]["omnibackwalk"];
    steering.add("Xankle", "0.3 0.3 0.3 0.3");
    steering.add("Zankle", "0.4 0.4 -0.4 -0.4");
    steering.add("RotZ", "1 2 3 4");
}

const Yaws kTurning{1, 3, 6, 10};
const Yaws kUnwinding{9, 7, 4, 0};

// Backward: every swing is negative. The first step is a half step on the steering profile, an
// unwinding step takes the steering profile in its first phase only, the other steps the straight one.
constexpr double kHalf = -4 * kSteeringPhaseMm / 2;
constexpr double kFull = -kStraightStepMm;
constexpr double kUnwind = -(kSteeringPhaseMm + kStraightStepMm - 9);

class BackWalkOnTheStandIn {
public:
    BackWalkOnTheStandIn()
        : walk(*body.agent.walk->_omniBackWalk),
          steps(
              body, [this] { return body.agent.walk->omniBackWalk(); }, [this] { return walk.lx; },
              [this] { return walk.rx; }, [this] { return walk.sideEnd; },
              [this] { return walk.basicWalkState; }) {
        useTestProfiles();
    }

    // The facade's command to the target angleDeg to the left of the heading, 5 m away.
    void command(double angleDeg, double error, float speed = 1.0f) {
        const Vector target = std::isnan(angleDeg) ? Vector(NAN, NAN, 0) : toward(angleDeg, 5);
        body.agent.walk->omniBackWalk(target, static_cast<float>(error), speed);
    }

    SkillBody body;
    OmniBackWalk& walk;
    GaitSteps steps;
};

struct Scenario {
    std::string name;
    double error;              // degrees
    std::vector<double> aims;  // target angle during the stance and each step, degrees left
    std::vector<Step> steps;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class OmniBackWalkCadence : public testing::TestWithParam<Scenario> {};

// Stance, half step, full step, then alternating steps backward: the rotating leg (the right one
// for a target behind on the left) turns while the target is at least the tolerance off straight
// behind, the next step of the other leg unwinds it, and the report comes once per pair, before
// the unwinding step. The rotating leg is chosen again at the start of the cycle after an
// unwinding step, so a new choice already carries the turn decided for the step before it.
TEST_P(OmniBackWalkCadence, LegsTurnsAndReportsStepByStep) {
    const Scenario& sc = GetParam();
    BackWalkOnTheStandIn run;
    run.command(sc.aims.front(), sc.error);
    EXPECT_GT(run.steps.stance(), 0);
    for (std::size_t i = 0; i < sc.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        run.command(sc.aims[i + 1], sc.error);
        EXPECT_EQ(run.steps.step(), sc.steps[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OmniBackWalkCadence,
    testing::Values(
        // Straight behind lies exactly on the tolerance's zero: no step turns.
        Scenario{"StraightBehind",
                 1,
                 {180, 180, 180, 180, 180, 180},
                 {{kLeftLeg, kHalf, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false}}},
        // 30 degrees off straight behind with tolerance 20: every right step after the first pair
        // turns and every left step unwinds; within 20 degrees the right step carries nothing.
        Scenario{"BehindLeftTurnsUntilWithinTolerance",
                 20,
                 {150, 150, 150, 150, 150, 150, 150, 170, 170},
                 {{kLeftLeg, kHalf, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kTurning, true},
                  {kLeftLeg, kUnwind, kNoYaw, kUnwinding, false},
                  {kRightLeg, kFull, kNoYaw, kTurning, true},
                  {kLeftLeg, kUnwind, kNoYaw, kUnwinding, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true}}},
        // The target passes behind to the right after an unwinding step: the left leg rotates
        // from the next cycle on and takes the turn decided for the right leg's step, then turns
        // in its own step, so one turn stays on its hip while the walk goes on.
        Scenario{"TargetPassesBehindToTheRight",
                 20,
                 {150, 150, 150, 150, 150, 150, -150, -150, -150, -150},
                 {{kLeftLeg, kHalf, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kTurning, true},
                  {kLeftLeg, kUnwind, kNoYaw, kUnwinding, false},
                  {kRightLeg, kFull, kTurning, kNoYaw, false},
                  {kLeftLeg, kFull, plus(kTurning, 10), kNoYaw, true},
                  {kRightLeg, kUnwind, plus(kUnwinding, 10), kNoYaw, false},
                  {kLeftLeg, kFull, plus(kTurning, 10), kNoYaw, true}}},
        // Straight ahead counts as the right: the left leg rotates and makes the full steps, and
        // with the target half a turn off straight behind its steps turn.
        Scenario{"TargetAhead",
                 20,
                 {0, 0, 0, 0, 0, 0},
                 {{kRightLeg, kHalf, kNoYaw, kNoYaw, false},
                  {kLeftLeg, kFull, kNoYaw, kNoYaw, true},
                  {kRightLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kLeftLeg, kFull, kTurning, kNoYaw, true},
                  {kRightLeg, kUnwind, kUnwinding, kNoYaw, false}}},
        // A target that is not a number loads no rotation and keeps the rotating leg.
        Scenario{"TargetNotANumber",
                 20,
                 {150, 150, 150, kNaN, kNaN, kNaN},
                 {{kLeftLeg, kHalf, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kRightLeg, kFull, kNoYaw, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// The joint gain starts at the configured gain and rises a fifth at every report, compared in
// double with the commanded speed: it may pass the speed for one pair before it is set to it.
TEST(OmniBackWalk, JointGainRampsFromTheConfiguredGain) {
    struct Row {
        float speed;
        std::vector<int> gainPerPair;  // "speed" 0.5: 70 percent at factor 1
    };
    const std::vector<Row> rows = {
        {1.0f, {70, 70, 70}},
        {1.5f, {70, 84, 98, 111, 105, 105}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        BackWalkOnTheStandIn run;
        run.command(180, 10, row.speed);
        run.steps.stance();
        EXPECT_EQ(run.walk.sp, 70);
        run.steps.step();  // the half step: no report
        for (std::size_t pair = 0; pair < row.gainPerPair.size(); ++pair) {
            SCOPED_TRACE(pair);
            EXPECT_EQ(run.walk.sp, row.gainPerPair[pair]);
            EXPECT_TRUE(run.steps.step().reportedAtEnd);
            run.steps.step();
        }
    }
}

// The torso comes from the backward straight gait's file, scaled like that gait's.
TEST(OmniBackWalk, TakesTheTorsoOfTheStraightGait) {
    BackWalkOnTheStandIn run;
    ConfigGroup& straight = config["backWalk"]["backwalk"];
    straight.add("Xtorso", "0.5");
    straight.add("Ytorso", "1.5");
    straight.add("Ztorso", "0.8");
    run.command(180, 10);
    run.body.cycle([&] { run.walk.execute(); });
    EXPECT_NEAR(run.walk.Xtorso, 30, 1e-5);
    EXPECT_NEAR(run.walk.Ytorso, -15, 1e-5);
    EXPECT_NEAR(run.walk.Ztorso, -56, 1e-5);
}

// A reset in the middle of a step starts again from the stance with the feet together, and it
// forgets the command too: until the next command the walk heads for (0, 0, 0) with tolerance 2
// and speed 1.
TEST(OmniBackWalk, ResetMidStepForgetsTheCommand) {
    BackWalkOnTheStandIn run;
    run.command(150, 20, 1.5f);
    run.steps.stance();
    run.steps.step();
    run.steps.step();
    run.body.cycle([&] { run.walk.execute(); });
    run.walk.resetVars();

    EXPECT_EQ(run.walk.v, Vector(0, 0, 0));
    EXPECT_EQ(run.walk.error, 2);
    EXPECT_EQ(run.walk.speed, 1);
    EXPECT_EQ(run.walk.rotate, 0);
    run.command(150, 20);
    run.steps.stance();
    EXPECT_EQ(run.walk.sp, 70);
    EXPECT_EQ(run.steps.step(), (Step{kLeftLeg, kHalf, kNoYaw, kNoYaw, false}));
    EXPECT_NEAR(run.walk.lx, kHalf, 1e-4);
    EXPECT_EQ(run.walk.rx, 0);
}

}  // namespace
