#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Agent/BodyController.h"
#include "Agent/JointController.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Walk.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr bool kLeft = false;
constexpr bool kRight = true;

// The profile the tests walk with, whatever the shipped file holds: swing 5, 10, 10, 5 mm per
// phase in mode 0 (30 mm a full step) and a rotation of 1, 2, 3, 4 degrees per phase.
constexpr double kFullStepMm = 30;
void useTestProfile() {
    ConfigGroup& walk = config["omniWalk"]["omniwalk"];
    walk.add("speed", "1.0");
    walk.add("Xankle", "0.1 0.2 0.2 0.1");
    walk.add("Zankle", "0.4 0.4 -0.4 -0.4");
    walk.add("RotZ", "1 2 3 4");
}

using Yaws = std::array<double, 4>;  // hip yaw-pitch target of one leg in the four phases, degrees
const Yaws kNone{0, 0, 0, 0};
const Yaws kTurning{1, 3, 6, 10};
const Yaws kUnwinding{9, 7, 4, 0};

// What one leg step did, seen from outside: which foot moved forward and how far, the hip
// yaw-pitch sent to each leg per phase, and which of its four cycles reported.
struct Step {
    bool leg;
    double advanceMm;
    Yaws leftYaw, rightYaw;
    bool reportedAtEnd;
};

class WalkOnTheStandIn {
public:
    explicit WalkOnTheStandIn(int mode, double error) : walk(*body.agent.walk->_omniWalk) {
        useTestProfile();
        body.agent.walk->omniWalk(Vector(5, 0, 0), 1.0f, error, mode);
    }

    // The target angleDeg to the left of the heading (NaN: a target that is not a number).
    void aim(double angleDeg) {
        if (std::isnan(angleDeg)) {
            walk.v = Vector(NAN, NAN, 0);
            return;
        }
        body.place(Vector(0, 0, 0), -angleDeg);
        walk.v = Vector(5, 0, 0);
    }

    // Cycles of the stance until the first step begins; none of them reports.
    int stance() {
        int cycles = 0;
        while (walk.basicWalkState == 1 && cycles < 2000) {
            body.cycle([&] { EXPECT_FALSE(walk.execute()); });
            ++cycles;
        }
        return cycles;
    }

    // The joint speed ramp at the commanded speed, as it stands once the walk is under way.
    void rampUp() { walk.p = walk.speed; }

    Step step() {
        Step s{};
        const double lx = walk.lx, rx = walk.rx;
        for (int phase = 0; phase < 4; ++phase) {
            bool reported = false;
            body.cycle([&] { reported = walk.execute(); });
            s.leftYaw[phase] = hipYaw(kLeft);
            s.rightYaw[phase] = hipYaw(kRight);
            if (phase < 3)
                EXPECT_FALSE(reported) << "a report in the middle of a step, phase " << phase;
            else
                s.reportedAtEnd = reported;
        }
        EXPECT_TRUE(walk.lx == lx || walk.rx == rx) << "both feet moved in one step";
        s.leg = walk.rx != rx;
        s.advanceMm = s.leg ? walk.rx - rx : walk.lx - lx;
        return s;
    }

    double hipYaw(bool side) {
        return body.agent.bControl.getController(BodyController::kLegPart, 1, side)->getPreValue();
    }

    SkillBody body;
    OmniWalk& walk;
};

struct Scenario {
    std::string name;
    int mode;
    double error;              // degrees
    std::vector<double> aims;  // target angle during the stance and each step, degrees left
    std::vector<Step> steps;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class OmniWalkCadence : public testing::TestWithParam<Scenario> {};

// Stance, half step, full step, then alternating steps: the rotating leg (the one on the target's
// side) turns while the target is at least the tolerance off the heading, the next step of the
// other leg unwinds the turn, and the report comes once per pair, before the unwinding step. The
// decision for a step is taken at the end of the step before it, with the aim of that step. The
// ramp stands at the commanded speed, so that every turn is the profile's in full.
TEST_P(OmniWalkCadence, LegsTurnsAndReportsStepByStep) {
    const Scenario& sc = GetParam();
    WalkOnTheStandIn run(sc.mode, sc.error);
    run.aim(sc.aims.front());
    EXPECT_GT(run.stance(), 0);
    run.rampUp();
    for (std::size_t i = 0; i < sc.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        run.aim(sc.aims[i]);
        const Step got = run.step();
        const Step& want = sc.steps[i];
        EXPECT_EQ(got.leg, want.leg);
        EXPECT_NEAR(got.advanceMm, want.advanceMm, 1e-9);
        for (int phase = 0; phase < 4; ++phase) {
            EXPECT_NEAR(got.leftYaw[phase], want.leftYaw[phase], 1e-4) << "left, phase " << phase;
            EXPECT_NEAR(got.rightYaw[phase], want.rightYaw[phase], 1e-4) << "right, phase " << phase;
        }
        EXPECT_EQ(got.reportedAtEnd, want.reportedAtEnd);
    }
}

Yaws plus(Yaws y, double offset) {
    for (double& v : y)
        v += offset;
    return y;
}

constexpr double kHalf = kFullStepMm / 2;
constexpr double kFull = kFullStepMm;
const Yaws kDribble = plus(kNone, -20);

INSTANTIATE_TEST_SUITE_P(
    Table, OmniWalkCadence,
    testing::Values(
        // Exactly ahead counts as the right: the right leg rotates, the left makes the half step.
        Scenario{"StraightAhead",
                 0,
                 10,
                 {0, 0, 0, 0, 0},
                 {{kLeft, kHalf, kNone, kNone, false},
                  {kRight, kFull, kNone, kNone, true},
                  {kLeft, kFull, kNone, kNone, false},
                  {kRight, kFull, kNone, kNone, true},
                  {kLeft, kFull, kNone, kNone, false}}},
        // 30 degrees left with tolerance 20: every left step after the first pair turns and every
        // right step unwinds; once the target is within 20 degrees the left step carries nothing.
        Scenario{"LeftTurnsUntilWithinTolerance",
                 0,
                 20,
                 {30, 30, 30, 30, 30, 30, 10, 10},
                 {{kRight, kHalf, kNone, kNone, false},
                  {kLeft, kFull, kNone, kNone, true},
                  {kRight, kFull, kNone, kNone, false},
                  {kLeft, kFull, kTurning, kNone, true},
                  {kRight, kFull, kUnwinding, kNone, false},
                  {kLeft, kFull, kTurning, kNone, true},
                  {kRight, kFull, kUnwinding, kNone, false},
                  {kLeft, kFull, kNone, kNone, true}}},
        // The target passes to the right during an unwinding step: the right leg rotates from
        // then on, so the left leg first goes through an unwinding step with nothing to unwind,
        // reported before it.
        Scenario{"TargetPassesToTheRight",
                 0,
                 20,
                 {30, 30, 30, 30, -30, -30, -30, -30},
                 {{kRight, kHalf, kNone, kNone, false},
                  {kLeft, kFull, kNone, kNone, true},
                  {kRight, kFull, kNone, kNone, false},
                  {kLeft, kFull, kTurning, kNone, true},
                  {kRight, kFull, kUnwinding, kNone, true},
                  {kLeft, kFull, kNone, kNone, false},
                  {kRight, kFull, kNone, kTurning, true},
                  {kLeft, kFull, kNone, kUnwinding, false}}},
        // A target that is not a number loads no rotation and keeps the rotating leg.
        Scenario{"TargetNotANumber",
                 0,
                 20,
                 {30, 30, kNaN, kNaN, kNaN},
                 {{kRight, kHalf, kNone, kNone, false},
                  {kLeft, kFull, kNone, kNone, true},
                  {kRight, kFull, kNone, kNone, false},
                  {kLeft, kFull, kNone, kNone, true},
                  {kRight, kFull, kNone, kNone, false}}},
        // Dribbling: both hip yaw-pitch joints carry -20 under the turn, and the swing is 80 mm per
        // unit of the profile instead of 50.
        Scenario{"DribblingTurnsLeft",
                 1,
                 20,
                 {30, 30, 30, 30, 30},
                 {{kRight, kHalf * 80 / 50, kDribble, kDribble, false},
                  {kLeft, kFull * 80 / 50, kDribble, kDribble, true},
                  {kRight, kFull * 80 / 50, kDribble, kDribble, false},
                  {kLeft, kFull * 80 / 50, plus(kTurning, -20), kDribble, true},
                  {kRight, kFull * 80 / 50, plus(kUnwinding, -20), kDribble, false}}}),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// The joint gain starts at a tenth of the mode's configured gain and rises a twentieth at every
// report, compared in double with the commanded single-precision speed: it may pass the speed by
// a step for one pair before it is set to the speed. A lower speed commanded later is come down
// to a tenth at every report, not at once.
TEST(OmniWalk, JointGainRampsFromATenthOfTheConfiguredGain) {
    struct Row {
        float speed;
        std::vector<int> gainPerPair;  // mode 0, "speed" 1.0: 80 percent at full speed
        float laterSpeed = 0.0f;       // commanded from pair laterFrom on (0: never)
        std::size_t laterFrom = 0;
    };
    const std::vector<Row> rows = {
        {1.0f, {8, 12, 16, 20, 24, 28, 31, 36, 39, 43, 48, 52, 56, 60, 64, 68, 72, 76, 80, 80, 80}},
        {0.3f, {8, 12, 16, 20, 24, 28, 24, 24}},
        {1.0f,
         {8,  12, 16, 20, 24, 28, 31, 36, 39, 43, 48, 52, 56, 60, 64,
          68, 72, 76, 80, 80, 80, 72, 64, 56, 48, 40, 32, 24, 24},
         0.3f,
         20},
        {0.3f, {8, 12, 16, 20, 24, 28, 24, 28, 32, 36}, 0.5f, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gainPerPair.size());
        WalkOnTheStandIn run(0, 10);
        run.body.agent.walk->omniWalk(Vector(5, 0, 0), row.speed, 10, 0);
        run.aim(0);
        run.stance();
        EXPECT_EQ(run.walk.sp, 8);
        run.step();  // the half step: no report
        for (std::size_t pair = 0; pair < row.gainPerPair.size(); ++pair) {
            SCOPED_TRACE(pair);
            if (row.laterSpeed > 0.0f && pair == row.laterFrom)
                run.body.agent.walk->omniWalk(Vector(5, 0, 0), row.laterSpeed, 10, 0);
            EXPECT_EQ(run.walk.sp, row.gainPerPair[pair]);
            EXPECT_TRUE(run.step().reportedAtEnd);
            run.step();
        }
    }
}

// From the stance the turn of each turning step is the profile's times the share of the commanded
// speed that a ramp from a tenth rising a tenth a pair has reached, twice as fast as the gain: at
// 1.0 the turning steps of the first pairs turn by 0.2, 0.3, ... of the profile; at 0.3 in full
// from the second.
TEST(OmniWalk, TurnGrowsWithTheRampFromTheStance) {
    struct Row {
        float speed;
        std::vector<double> shares;  // of the profile's turn, per turning step
    };
    const std::vector<Row> rows = {
        {1.0f, {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0, 1.0}},
        {0.3f, {0.2 / 0.3, 1.0, 1.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        WalkOnTheStandIn run(0, 20);
        run.body.agent.walk->omniWalk(Vector(5, 0, 0), row.speed, 20, 0);
        run.aim(30);
        run.stance();
        run.step();  // the half step and the first full step do not turn
        run.step();
        for (std::size_t pair = 0; pair < row.shares.size(); ++pair) {
            SCOPED_TRACE(pair);
            EXPECT_NEAR(run.step().rightYaw[3], 0, 1e-9);  // the unwinding step of a pair
            const Step turning = run.step();
            ASSERT_EQ(turning.leg, kLeft);
            for (int phase = 0; phase < 4; ++phase)
                EXPECT_NEAR(turning.leftYaw[phase], kTurning[phase] * row.shares[pair], 1e-4) << phase;
        }
    }
}

// What each walk mode makes of the same configured profile, read in the first stance cycle.
TEST(OmniWalk, WalkModesScaleTheProfile) {
    struct Row {
        int mode;
        double xTorsoMm, swingPerUnitMm, hipYaw;
        int gainAtFullRamp;  // percent, "speed" 1.0
    };
    const Row rows[] = {
        {0, 0.5 * 60 * 0.7, 50, 0, 80},
        {1, 0.5 * 60, 80, -20, 100},
        {7, 0.5 * 60, 50, 0, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        SkillBody body;
        useTestProfile();
        ConfigGroup& file = config["omniWalk"]["omniwalk"];
        file.add("Xtorso", "0.5");
        file.add("Ytorso", "1.5");
        file.add("Ztorso", "0.8");
        OmniWalk& walk = *body.agent.walk->_omniWalk;
        body.agent.walk->omniWalk(Vector(5, 0, 0), 1.0f, 10, row.mode);
        walk.p = 1.0;
        body.cycle([&] { walk.execute(); });
        EXPECT_NEAR(walk.Xtorso, row.xTorsoMm, 1e-5);
        EXPECT_NEAR(walk.Ytorso, -15, 1e-5);
        EXPECT_NEAR(walk.Ztorso, -56, 1e-5);
        EXPECT_NEAR(walk.Xankle[1], 0.2 * row.swingPerUnitMm, 1e-5);
        EXPECT_NEAR(walk.Zankle[2], -0.4 * 50, 1e-5);
        EXPECT_EQ(walk.rot, row.hipYaw);
        EXPECT_EQ(walk.sp, row.gainAtFullRamp);
    }
}

// A reset in the middle of a step starts the next walk from the stance, at phase 0, with the
// feet together and the ramp at a tenth, and keeps the command.
TEST(OmniWalk, ResetMidStepStartsAgainFromTheStance) {
    WalkOnTheStandIn run(0, 10);
    run.aim(0);
    run.stance();
    run.step();
    run.step();
    run.step();
    run.body.cycle([&] { run.walk.execute(); });
    run.walk.resetVars();

    EXPECT_EQ(run.walk.v.getX(), 5);
    EXPECT_EQ(run.walk.error, 10);
    EXPECT_EQ(run.walk.speed, 1.0);
    run.stance();
    EXPECT_EQ(run.walk.sp, 8);
    const Step half = run.step();
    EXPECT_EQ(half.leg, kLeft);
    EXPECT_NEAR(run.walk.lx, kHalf, 1e-9);
    EXPECT_EQ(run.walk.rx, 0);
    EXPECT_TRUE(run.step().reportedAtEnd);
}

}  // namespace
