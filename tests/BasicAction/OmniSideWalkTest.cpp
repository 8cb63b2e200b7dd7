#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/Walk.h"
#include "Support/GaitSteps.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"

namespace {

// The profiles the tests walk with, whatever the shipped files hold: the straight gait swings a
// foot 5 mm sideways per phase (20 mm a step), the steering walk 8 mm, which only the first phase
// of an unwinding step takes; the rotation is 1, 2, 3, 4 degrees per phase.
void useTestProfiles() {
    ConfigGroup& straight = config["sideWalk"]["sidewalk"];
    straight.add("speed", "60");
    straight.add("Yankle", "5 5 5 5");
    straight.add("Zankle", "10 10 -10 -10");
    ConfigGroup& steering = config["omniSideWalk"]["omnisidewalk"];
    steering.add("Yankle", "8 8 8 8");
    steering.add("Zankle", "10 10 -10 -10");
    steering.add("RotZ", "1 2 3 4");
}

const Yaws kTurning{1, 3, 6, 10};
const Yaws kUnwinding{9, 7, 4, 0};

constexpr double kStep = 20;         // mm, to the left
constexpr double kUnwind = 8 + 15;   // mm, to the left
constexpr double kTargetFar = 5;     // m
constexpr double kTargetNear = 0.8;  // m

class SideWalkOnTheStandIn {
public:
    SideWalkOnTheStandIn()
        : walk(*body.agent.walk->_omniSideWalk),
          steps(
              body, [this] { return body.agent.walk->omniSideWalk(); }, [this] { return walk.ly; },
              [this] { return walk.ry; }, [this] { return walk.sideEnd; },
              [this] { return walk.basicWalkState; }) {
        useTestProfiles();
    }

    // The facade's command to the target angleDeg to the left of the heading.
    void command(double angleDeg, double distanceM, double error) {
        body.agent.walk->omniSideWalk(toward(angleDeg, distanceM), static_cast<float>(error));
    }

    SkillBody body;
    OmniSideWalk& walk;
    GaitSteps steps;
};

struct Scenario {
    std::string name;
    double distance;           // m
    double error;              // degrees
    std::vector<double> aims;  // target angle during the stance and each step, degrees left
    std::vector<Step> steps;
};

// The target at the same angle all along.
Scenario steady(std::string name, double aim, double distance, double error, std::vector<Step> steps) {
    std::vector<double> aims(steps.size() + 1, aim);
    return {std::move(name), distance, error, std::move(aims), std::move(steps)};
}

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class OmniSideWalkCadence : public testing::TestWithParam<Scenario> {};

// Stance, then two plain steps, then alternating steps towards the target's side. A target at most
// 90 degrees off the heading makes the leading leg's steps turn unless it is exactly abeam and the
// other leg's steps unwind; one further round makes the trailing leg's steps turn while the target
// lies at least the tolerance off abeam, and the leading leg's steps unwind. The report comes once
// per pair, before the unwinding step.
TEST_P(OmniSideWalkCadence, LegsTurnsAndReportsStepByStep) {
    const Scenario& sc = GetParam();
    SideWalkOnTheStandIn run;
    run.command(sc.aims.front(), sc.distance, sc.error);
    EXPECT_GT(run.steps.stance(), 0);
    for (std::size_t i = 0; i < sc.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        run.command(sc.aims[i + 1], sc.distance, sc.error);
        EXPECT_EQ(run.steps.step(), sc.steps[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OmniSideWalkCadence,
    testing::Values(
        // Ahead on the left: the left leg leads and turns in each of its steps after the first two,
        // the tolerance notwithstanding (10 degrees off abeam here).
        steady("AheadLeft", 80, kTargetFar, 20,
               {{kLeftLeg, kStep, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kNoYaw, false},
                {kLeftLeg, kStep, kTurning, kNoYaw, true},
                {kRightLeg, kUnwind, kUnwinding, kNoYaw, false},
                {kLeftLeg, kStep, kTurning, kNoYaw, true},
                {kRightLeg, kUnwind, kUnwinding, kNoYaw, false}}),
        // Exactly abeam the leading leg does not turn.
        steady("Abeam", 90, kTargetFar, 20,
               {{kLeftLeg, kStep, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kNoYaw, false},
                {kLeftLeg, kStep, kNoYaw, kNoYaw, true},
                {kRightLeg, kUnwind, kNoYaw, kNoYaw, false}}),
        // Behind on the left: the right leg turns, 30 degrees off abeam being past the tolerance.
        steady("BehindLeft", 120, kTargetFar, 20,
               {{kLeftLeg, kStep, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kNoYaw, true},
                {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kTurning, true},
                {kLeftLeg, kUnwind, kNoYaw, kUnwinding, false}}),
        // Within 1 m of the target the tolerance is 50 degrees: the same target, no turn.
        steady("BehindLeftNear", 120, kTargetNear, 20,
               {{kLeftLeg, kStep, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kNoYaw, true},
                {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                {kRightLeg, kStep, kNoYaw, kNoYaw, true},
                {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false}}),
        // Behind on the right: the mirror of behind on the left, walking to the right; the left
        // leg turns.
        steady("BehindRight", -120, kTargetFar, 20,
               {{kRightLeg, -kStep, kNoYaw, kNoYaw, false},
                {kLeftLeg, -kStep, kNoYaw, kNoYaw, true},
                {kRightLeg, -kUnwind, kNoYaw, kNoYaw, false},
                {kLeftLeg, -kStep, kTurning, kNoYaw, true},
                {kRightLeg, -kUnwind, kUnwinding, kNoYaw, false}}),
        // The target passes behind abeam right after a turn: the turning leg keeps the turn for
        // the other leg's next step to unwind it, and the report comes before that step; then the
        // rotating leg is the right one, which the target, within the tolerance, does not turn.
        Scenario{"TargetPassesBehindAbeamAfterATurn",
                 kTargetFar,
                 20,
                 {80, 80, 80, 100, 100, 100, 100},
                 {{kLeftLeg, kStep, kNoYaw, kNoYaw, false},
                  {kRightLeg, kStep, kNoYaw, kNoYaw, false},
                  {kLeftLeg, kStep, kTurning, kNoYaw, true},
                  {kRightLeg, kUnwind, kUnwinding, kNoYaw, true},
                  {kLeftLeg, kUnwind, kNoYaw, kNoYaw, false},
                  {kRightLeg, kStep, kNoYaw, kNoYaw, true}}},
        // Straight ahead from the start chooses no side: the left leg steps on the spot.
        steady("StraightAhead", 0, kTargetFar, 20,
               {{kLeftLeg, 0, kNoYaw, kNoYaw, false}, {kLeftLeg, 0, kNoYaw, kNoYaw, false}})),
    [](const testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// Near the target the wider tolerance stays until the next command sets it again.
TEST(OmniSideWalk, WiderToleranceNearTheTargetLastsUntilTheNextCommand) {
    SideWalkOnTheStandIn run;
    run.command(120, kTargetNear, 20);
    run.body.cycle([&] { run.walk.execute(); });
    EXPECT_EQ(run.walk.error, 50);
    run.walk.v = toward(120, kTargetFar);
    run.body.cycle([&] { run.walk.execute(); });
    EXPECT_EQ(run.walk.error, 50);
    run.command(120, kTargetFar, 20);
    EXPECT_EQ(run.walk.error, 20);
}

// A reset in the middle of a step starts again from the stance with the feet together and the
// command kept.
TEST(OmniSideWalk, ResetMidStepStartsAgainFromTheStance) {
    SideWalkOnTheStandIn run;
    run.command(-45, kTargetFar, 20);
    run.steps.stance();
    run.steps.step();
    run.body.cycle([&] { run.walk.execute(); });
    run.walk.resetVars();

    EXPECT_EQ(run.walk.error, 20);
    run.steps.stance();
    EXPECT_EQ(run.steps.step(), (Step{kRightLeg, -kStep, kNoYaw, kNoYaw, false}));
    EXPECT_EQ(run.walk.ly, 0);
}

}  // namespace
