#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BasicAction/BackWalk.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/GaitTestSupport.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/Walk.h"
#include "Agent/JointController.h"
#include "Kinematics/InverseKinematic.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"

namespace {

constexpr bool kRight = true;
constexpr bool kLeft = false;

struct ScheduleCase {
    const char* name;
    Gait gait;
    float gain;
    bool side;
    const char* trace;  // four cycles a step: the leg, upper case where the executor returned true
};

const std::vector<ScheduleCase> kSchedules = {
    {"forward, right leg first", Gait::Forward, 1.0f, kRight, "rrrR lllL rrrR lllL "},
    {"forward, left leg first", Gait::Forward, 1.0f, kLeft, "lllL rrrR lllL rrrR "},
    {"backward, right first whatever the side", Gait::Backward, -1.0f, kLeft, "rrrR lllL rrrR lllL "},
    {"sideways, positive gain: left first, reports after right", Gait::Sideways, 1.0f, kRight,
     "llll rrrR llll rrrR "},
    {"sideways, negative gain: right first, reports after left", Gait::Sideways, -1.0f, kRight,
     "rrrr lllL rrrr lllL "},
    {"sideways, gain 0: right first, reports after right", Gait::Sideways, 0.0f, kRight,
     "rrrR llll rrrR llll "},
};

// One phase a cycle whether or not the joints keep up: the trace is the same when the body lags.
TEST(StraightGait, EachStepsItsLegsInTurnAndReportsAtItsStepBoundaries) {
    for (int lag : {0, 1}) {
        for (const ScheduleCase& c : kSchedules) {
            SCOPED_TRACE(std::string(c.name) + ", lag " + std::to_string(lag));
            SkillBody body(0, lag);
            useTestProfiles();
            body.senseAll(20);
            int stanceCycles = 0;
            EXPECT_EQ(stepTrace(body, c.gait, c.gain, c.side, 4, stanceCycles), c.trace);
            EXPECT_GE(stanceCycles, 2);  // from 20 degrees the stance takes more than one cycle
        }
    }
}

struct GeometryCase {
    Gait gait;
    float gain;
    int cycle;  // counted from the first cycle after the stance
    bool swingSide;
    Vector swing, support, torso;  // mm, the leg solver's frame
    double leftFoot, rightFoot;    // foot coordinate along the walking axis after the cycle, mm
    double z;                      // swing height after the cycle, mm
};

// The points every phase solves, worked out from the test profiles by hand.
const std::vector<GeometryCase> kGeometry = {
    // Forward, half step of the right leg (gain 0.5): the foot moves 4 8 8 4 mm and lifts 20 20 -20 -20.
    {Gait::Forward, 1.0f, 0, kRight, {4, 0, 20}, {0, 0, 0}, {32, 10, -70}, 0, 4, 20},
    {Gait::Forward, 1.0f, 1, kRight, {12, 0, 40}, {0, 0, 0}, {36, 10, -70}, 0, 12, 40},
    {Gait::Forward, 1.0f, 3, kRight, {24, 0, 0}, {0, 0, 0}, {42, 10, -70}, 0, 24, 0},
    // Then a full step of the left leg from where it stood; the torso leans the other way.
    {Gait::Forward, 1.0f, 4, kLeft, {8, 0, 20}, {24, 0, 0}, {46, -10, -70}, 8, 24, 20},
    {Gait::Forward, 1.0f, 7, kLeft, {48, 0, 0}, {24, 0, 0}, {66, -10, -70}, 48, 24, 0},
    {Gait::Forward, 1.0f, 8, kRight, {32, 0, 20}, {48, 0, 0}, {70, 10, -70}, 48, 32, 20},
    // Backward with gain -1: the feet move against the profile, 4.5 9 9 4.5 mm in the half step.
    {Gait::Backward, -1.0f, 0, kRight, {-4.5f, 0, 20}, {0, 0, 0}, {-2.25f, 10, -70}, 0, -4.5, 20},
    {Gait::Backward, -1.0f, 4, kLeft, {-9, 0, 20}, {-27, 0, 0}, {-18, -10, -70}, -9, -27, 20},
    // Sideways, positive gain: the left foot moves out 5 mm a phase, the torso over the middle
    // plus Ytorso towards the stepping leg's side.
    {Gait::Sideways, 1.0f, 0, kLeft, {0, 5, 10}, {0, 0, 0}, {10, 12.5f, -60}, 5, 0, 10},
    {Gait::Sideways, 1.0f, 3, kLeft, {0, 20, 0}, {0, 0, 0}, {10, 20, -60}, 20, 0, 0},
    {Gait::Sideways, 1.0f, 4, kRight, {0, 5, 10}, {0, 20, 0}, {10, 2.5f, -60}, 20, 5, 10},
    // Negative gain: the right foot moves out first.
    {Gait::Sideways, -1.0f, 0, kRight, {0, -5, 10}, {0, 0, 0}, {10, -12.5f, -60}, 0, -5, 10},
};

void expectLegTargets(const SkillBody& body, bool side, const Vector& torso, const Vector& ankle) {
    InverseKinematic::LegAngles expected{};
    InverseKinematic().legSolverWith1(torso, ankle, expected, side, 0);
    for (int j = 1; j <= 6; ++j) {
        SCOPED_TRACE(std::string(side ? "right" : "left") + " leg joint " + std::to_string(j));
        EXPECT_NEAR(body.agent.bControl.getLegController(side, j).getPreValue(), expected[j], 1e-3);
    }
}

TEST(StraightGait, EveryPhaseSolvesBothLegsAtThePointsOfTheProfile) {
    for (const GeometryCase& c : kGeometry) {
        SCOPED_TRACE("gait " + std::to_string(static_cast<int>(c.gait)) + ", gain " + std::to_string(c.gain) +
                     ", cycle " + std::to_string(c.cycle));
        SkillBody body;
        useTestProfiles();
        Walk& walk = *body.agent.walk;
        while (walkStateOf(walk, c.gait) == 0)
            body.cycle([&] { commandAndRun(walk, c.gait, c.gain, kRight); });
        for (int n = 0; n <= c.cycle; ++n)
            body.cycle([&] { commandAndRun(walk, c.gait, c.gain, kRight); });

        expectLegTargets(body, c.swingSide, c.torso, c.swing);
        expectLegTargets(body, !c.swingSide, c.torso, c.support);
        switch (c.gait) {
        case Gait::Forward:
            EXPECT_DOUBLE_EQ(walk._forWalk->lx, c.leftFoot);
            EXPECT_DOUBLE_EQ(walk._forWalk->rx, c.rightFoot);
            EXPECT_DOUBLE_EQ(walk._forWalk->z, c.z);
            break;
        case Gait::Backward:
            EXPECT_DOUBLE_EQ(walk._backWalk->lx, c.leftFoot);
            EXPECT_DOUBLE_EQ(walk._backWalk->rx, c.rightFoot);
            EXPECT_DOUBLE_EQ(walk._backWalk->z, c.z);
            break;
        case Gait::Sideways:
            EXPECT_DOUBLE_EQ(walk._sideWalk->ly, c.leftFoot);
            EXPECT_DOUBLE_EQ(walk._sideWalk->ry, c.rightFoot);
            EXPECT_DOUBLE_EQ(SideWalk::shared.z, c.z);
            break;
        }
    }
}

struct JointGainCase {
    const char* name;
    Gait gait;
    const char* configured;  // the file's "speed"
    float commanded;         // the forward command's speed factor (1 for the others)
    double sp;               // the joint gain every leg target carries, percent
};

const std::vector<JointGainCase> kJointGains = {
    {"forward 0.5: 0.5 x 70 + 30", Gait::Forward, "0.5", 1.0f, 65},
    {"forward 0.5 at half speed: 32.5 truncated", Gait::Forward, "0.5", 0.5f, 32},
    {"forward 1.0", Gait::Forward, "1.0", 1.0f, 100},
    {"backward 0.5: 0.5 x 60 + 40", Gait::Backward, "0.5", 1.0f, 70},
    {"sideways 60.9: truncated", Gait::Sideways, "60.9", 1.0f, 60},
};

TEST(StraightGait, JointGainFollowsTheConfiguredSpeed) {
    for (const JointGainCase& c : kJointGains) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        useTestProfiles();
        Walk& walk = *body.agent.walk;
        const char* file = c.gait == Gait::Forward    ? "forWalk"
                           : c.gait == Gait::Backward ? "backWalk"
                                                      : "sideWalk";
        const char* group = c.gait == Gait::Forward    ? "forwalk"
                            : c.gait == Gait::Backward ? "backwalk"
                                                       : "sidewalk";
        config[file][group].add("speed", c.configured);
        auto run = [&] {
            if (c.gait == Gait::Forward)
                walk.forWalk(1.0f, c.commanded, kRight, false)->forWalk();
            else
                commandAndRun(walk, c.gait, c.gait == Gait::Backward ? -1.0f : 1.0f, kRight);
        };
        while (walkStateOf(walk, c.gait) == 0)
            body.cycle(run);
        body.cycle(run);
        const double sp = c.gait == Gait::Forward    ? walk._forWalk->sp
                          : c.gait == Gait::Backward ? walk._backWalk->sp
                                                     : walk._sideWalk->sp;
        EXPECT_DOUBLE_EQ(sp, c.sp);

        // The gain reaches the joints: the left knee's speed is sp percent of its distance to go.
        const JointController& knee = body.agent.bControl.getLegController(kLeft, 4);
        const double toGo = knee.getPreValue() - (knee.getLastAngle() + knee.getCurrentAngle());
        const double expected = std::fmax(-6.0, std::fmin(6.0, c.sp / 100 * toGo));
        EXPECT_NEAR(knee.getAngle(), expected, 1e-4);
    }
}

TEST(StraightGait, BackwardJointGainRampsByATenthAStepUpToTheCommandedFactor) {
    SkillBody body;
    useTestProfiles();
    Walk& walk = *body.agent.walk;
    BackWalk& gait = *walk._backWalk;
    // p after each reported step; once p has reached or passed 1.5 it is set to 1.5.
    const std::vector<double> ramp = {1.1, 1.2, 1.3, 1.4, 1.5, 1.5, 1.5};
    std::vector<double> seen;
    std::vector<double> gains;  // sp in the last cycle of each step
    for (int cycle = 0; cycle < 200 && seen.size() < ramp.size(); ++cycle) {
        bool reported = false;
        body.cycle([&] { reported = walk.backWalk(-1.0f, 1.5f)->backWalk(); });
        if (reported) {
            seen.push_back(gait.p);
            gains.push_back(gait.sp);
        }
    }
    ASSERT_EQ(seen.size(), ramp.size());
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        EXPECT_NEAR(seen[i], ramp[i], 1e-9) << "step " << i;
        // The step ran with the factor the ramp held before it: 70 (0.5 x 60 + 40) x p.
        EXPECT_NEAR(gains[i], 70 * (i == 0 ? 1.0 : ramp[i - 1]), 1e-9) << "step " << i;
    }

    // Commanded at 1.0 (the start value), the ramp never moves.
    SkillBody steady;
    useTestProfiles();
    Walk& steadyWalk = *steady.agent.walk;
    for (int cycle = 0; cycle < 60; ++cycle)
        steady.cycle([&] { steadyWalk.backWalk(-1.0f, 1.0f)->backWalk(); });
    EXPECT_DOUBLE_EQ(steadyWalk._backWalk->p, 1.0);
    EXPECT_DOUBLE_EQ(steadyWalk._backWalk->sp, 70);
}

// The decision resets every skill after a beam; a walk cut off mid-step must start again with the
// stance and the half step, not resume with its foot coordinates and ramp left over.
TEST(StraightGait, ResetOfAllSkillsMidStepStartsEveryGaitAgainFromTheStance) {
    for (const ScheduleCase& c : kSchedules) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        useTestProfiles();
        Walk& walk = *body.agent.walk;
        int stanceCycles = 0;
        const std::string fresh = stepTrace(body, c.gait, c.gain, c.side, 3, stanceCycles);
        // Two phases into the next step.
        for (int n = 0; n < 2; ++n)
            body.cycle([&] { commandAndRun(walk, c.gait, c.gain, c.side); });
        ASSERT_EQ(phaseOf(walk, c.gait), 2);

        body.agent.resetAllVars();
        EXPECT_EQ(walkStateOf(walk, c.gait), 0);
        EXPECT_EQ(phaseOf(walk, c.gait), 0);
        EXPECT_EQ(walk._forWalk->lx, 0);
        EXPECT_EQ(walk._forWalk->rx, 0);
        EXPECT_EQ(walk._forWalk->z, 0);
        EXPECT_EQ(walk._backWalk->lx, 0);
        EXPECT_EQ(walk._backWalk->rx, 0);
        EXPECT_EQ(walk._backWalk->z, 0);
        EXPECT_EQ(walk._backWalk->p, 1.0);
        EXPECT_EQ(walk._sideWalk->ly, 0);
        EXPECT_EQ(walk._sideWalk->ry, 0);

        // The same walk again: the stance first, then the steps of a fresh start.
        EXPECT_EQ(stepTrace(body, c.gait, c.gain, c.side, 3, stanceCycles), fresh);
        EXPECT_GE(stanceCycles, 1);
    }
}

}  // namespace
