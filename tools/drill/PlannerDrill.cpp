#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"
#include "drill/WalkProfile.h"

#include "AdvancedAction/Decide.h"
#include "AdvancedAction/GoToPoint.h"
#include "Agent/OurPlayer.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/SeeBall.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <cstdio>
#include <string>

namespace drill {

namespace {

// Far enough from the own goal that every plan may be taken, and 6 m around it stays on the field.
constexpr Pose start{-2.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> distances = {1.0f, 3.0f, 6.0f};  // m
constexpr int bearings = 8;                                     // 45 degrees apart
constexpr float bearingStep = 45.0f;                            // degrees
constexpr float limitSeconds = 60.0f;                           // of game time, to arrive at one target
constexpr double angleError = 10;                               // degrees, as the positioning passes
constexpr double distanceError = 0.5;                           // m
const Vector facingPoint(15.0f, 0.0f, 0.0f);                    // the opponents' goal
constexpr int beliefCycles = 250;                               // at most, for the belief to follow the move
constexpr int stanceCycles = 100;                               // at most, before and after the move
constexpr int getUpCycles = 1000;                               // at most, for a fallen robot to get up
constexpr int standCycles = 25;                                 // standing after the get-up
constexpr double degreesPerRadian = 57.29577951308232;
constexpr float headGain = 70.0f;      // percent, as the scan moves the head
constexpr float headTolerance = 5.0f;  // degrees
constexpr float uprightEnough = 0.9f;  // cosine of the torso's tilt while it still stands
constexpr double rampRounding = 1e-6;  // the walk's ramp this close to its speed is at the top

struct Outcome {
    bool unsettled = false;  // the belief had not followed the move when the run began
    std::string plan;        // the planner's states in the order it went through them
    double seconds = -1;     // of game time until the planner reported the end facing done, -1: it did not
    int falls = 0;
    bool lying = false;    // the robot could not get up: the run ended there
    double errorM = 0;     // ground distance from the target at the end, m
    double facingDeg = 0;  // heading off the facing point at the end, degrees
};

// How the walks are run, from the environment: a profile to try (the eleven numbers of
// WALKSEARCH_START) and the arbiter's stopping ramp (WALKFALLS_STOP_RAMP_PCT percent), as the
// walk-falls drill takes them; PLANNER_TRACE=1 for a line a cycle; PLANNER_HEAD_STILL=1 to walk
// with the head straight and level instead of scanning; PLANNER_FRESH_ARBITER=1 for a new
// arbiter before each target; PLANNER_SETTLE_CYCLES=N holds the stance N cycles more after the
// trainer's move.
struct RunOptions {
    float stoppingRamp = 0.0f;
    bool trace = false;
    bool scanHead = true;
    bool freshArbiter = false;
    int settleCycles = 0;  // held in the stance after the trainer's move, before kick-off ends
};

// Every skill and tactical action back at its start, the planner as after a get-up, and the
// arbiter free to start the next request: each target starts from the same state of the player.
void freshStart(OurPlayer& agent, bool freshArbiter) {
    agent.resetAllVars();
    agent.decide->resetVars();
    if (freshArbiter)
        agent.actions = std::make_unique<Actions>();
    agent.actions->preAction = true;
}

// With PLANNER_TRACE=1 one line a cycle on standard error: the planner's state, the running
// action, the walk's ramp, gain, phase, scheduler state and gathered hip yaw-pitch (degrees), the
// head's pan and tilt, and the true torso (position, heading, uprightness).
void traceCycle(Session& session, OurPlayer& agent, float seconds) {
    const OmniWalk& omni = *agent.walk->_omniWalk;
    const Joint* pan = agent.WM->getHeadJoint(1);
    const Joint* tilt = agent.WM->getHeadJoint(2);
    const TorsoPose t = session.torso();
    char line[200];
    std::snprintf(
        line, sizeof line,
        "trace %.2f s state %d action %d ramp %.2f gain %d phase %d walk %d turn %.1f head %.0f %.0f torso "
        "%.3f %.3f %.1f %.3f\n",
        seconds, agent.decide->decideState, static_cast<int>(agent.actions->getNowAction().actionType),
        omni.p, omni.sp, omni.state, omni.basicWalkState, omni.rotate,
        pan != nullptr ? pan->getAngle() : 0.0f, tilt != nullptr ? tilt->getAngle() : 0.0f, t.x, t.y,
        t.heading, t.upright);
    std::cerr << line;
}

Outcome goTo(Session& session, const Vector& target, const RunOptions& options) {
    // Each run from game time 0, far from the end of a half. The trainer's move turns a lying or
    // tilted robot upright without the gyroscope feeling it, and the flags mend only the heading:
    // placed before kick-off, the player takes itself to stand upright, as after a beam.
    session.send(trainer::gameTime(0.0f));
    session.send(trainer::playMode("BeforeKickOff"));
    standAt(session, start, stanceCycles);
    for (int i = 0; i < options.settleCycles; ++i)
        session.step([](OurPlayer& a) { holdStance(a); });
    session.send(trainer::playMode("PlayOn"));
    OurPlayer& agent = session.player().agent();
    freshStart(agent, options.freshArbiter);
    agent.actions->stoppingSpeed = options.stoppingRamp;
    Outcome out;
    out.unsettled = !awaitBelief(session, beliefCycles);
    int last = -1;
    const float begin = agent.WM->gameTime;
    float walkFrom = -1, rampTopFrom = -1;  // s, when the running walk began and its ramp reached the top
    TorsoPose upright = session.torso();
    while (agent.WM->gameTime - begin < limitSeconds && out.seconds < 0) {
        bool arrived = false;
        session.step([&](OurPlayer& a) {
            if (options.scanHead) {
                a.seeBall->SeeAll();
            } else {
                a.setHead(1, 0.0f, headGain, headTolerance);
                a.setHead(2, 0.0f, headGain, headTolerance);
            }
            arrived = a.goToPoint->gtpDecide(target, facingPoint, angleError, distanceError);
        });
        const int state = agent.decide->decideState;
        const float now = agent.WM->gameTime - begin;
        if (options.trace)
            traceCycle(session, agent, now);
        const OmniWalk& omni = *agent.walk->_omniWalk;
        const bool walking = agent.actions->getNowAction().actionType == AT_OMNIWALK;
        if (!walking)
            walkFrom = rampTopFrom = -1;
        else if (walkFrom < 0)
            walkFrom = now;
        if (walking && rampTopFrom < 0 && omni.p >= omni.speed - rampRounding)
            rampTopFrom = now;
        if (state != last) {
            out.plan += (out.plan.empty() ? "" : ">") + std::to_string(state);
            last = state;
        }
        // A fall: the get-up (which resets the planner) and on towards the target.
        const TorsoPose torso = session.torso();
        if (fallen(torso)) {
            ++out.falls;
            const Pose t = session.truePose();
            // The way the torso went, against the heading it last stood with: + forward, + left.
            const double heading = upright.heading / degreesPerRadian;
            const double dx = torso.x - upright.x, dy = torso.y - upright.y;
            std::cerr << "fell in state " << state << " after " << now << " s, "
                      << std::hypot(t.x - target.x, t.y - target.y) << " m from the target, walking for "
                      << (walkFrom < 0 ? -1.0f : now - walkFrom) << " s, the ramp at its top for "
                      << (rampTopFrom < 0 ? -1.0f : now - rampTopFrom) << " s, forward "
                      << dx * std::cos(heading) + dy * std::sin(heading) << " m, left "
                      << -dx * std::sin(heading) + dy * std::cos(heading) << " m\n";
            if (getUp(session, getUpCycles, standCycles, true) < 0) {
                out.lying = true;
                break;
            }
        } else if (torso.upright > uprightEnough)
            upright = torso;
        if (arrived)
            out.seconds = agent.WM->gameTime - begin;
    }
    const Pose truth = session.truePose();
    out.errorM = std::hypot(truth.x - target.x, truth.y - target.y);
    const double toFace = std::atan2(facingPoint.y - truth.y, facingPoint.x - truth.x) * degreesPerRadian;
    out.facingDeg = std::fabs(Degree::getDeltaAngle(truth.heading, static_cast<float>(toFace)));
    return out;
}

}  // namespace

// The player walks through the planner from one start pose to targets at 1, 3 and 6 m and eight
// bearings, and ends facing the opponents' goal. For each target: the planner's states, the time
// to arrive, the distance off the target and the heading off the facing point at the end, and the
// falls (after each the robot gets up and goes on). Limit: every target reached within 60 s,
// without a fall.
bool plannerDrill(Session& session, Figures& figures) {
    session.open(start);
    if (std::getenv("WALKSEARCH_START") != nullptr)
        applyWalkProfile(walkProfileStart());
    RunOptions options;
    const float own = session.player().agent().actions->stoppingSpeed;
    options.stoppingRamp = static_cast<float>(environmentNumber("WALKFALLS_STOP_RAMP_PCT",
                                                                static_cast<int>(std::lround(own * 100)))) /
                           100.0f;
    options.trace = environmentNumber("PLANNER_TRACE", 0) != 0;
    options.scanHead = environmentNumber("PLANNER_HEAD_STILL", 0) == 0;
    options.freshArbiter = environmentNumber("PLANNER_FRESH_ARBITER", 0) != 0;
    options.settleCycles = environmentNumber("PLANNER_SETTLE_CYCLES", 0);
    int arrived = 0;
    int unsettled = 0;
    int falls = 0;
    Samples seconds;
    Samples error;
    Samples facing;
    for (const float d : distances) {
        for (int b = 0; b < bearings; ++b) {
            const float bearing = bearingStep * static_cast<float>(b);
            const Vector target(start.x + d * static_cast<float>(std::cos(bearing / degreesPerRadian)),
                                start.y + d * static_cast<float>(std::sin(bearing / degreesPerRadian)), 0.0f);
            const Outcome out = goTo(session, target, options);
            unsettled += out.unsettled ? 1 : 0;
            std::string value = out.plan + "/";
            char text[48];
            std::snprintf(text, sizeof text, "/%.2fm/%.0fdeg", out.errorM, out.facingDeg);
            falls += out.falls;
            if (out.lying) {
                value += "lying";
            } else if (out.seconds < 0) {
                value += "none";
            } else {
                ++arrived;
                const double s = out.seconds;
                seconds.add(s);
                error.add(out.errorM);
                facing.add(out.facingDeg);
                char time[16];
                std::snprintf(time, sizeof time, "%.2fs", s);
                value += time;
            }
            value += text;
            if (out.falls > 0)
                value += "/fell" + std::to_string(out.falls);
            figures.add("d" + std::to_string(static_cast<int>(d)) + "_b" +
                            std::to_string(static_cast<int>(bearing)),
                        value);
        }
    }
    const int targets = static_cast<int>(distances.size()) * bearings;
    figures.add("arrived", arrived);
    figures.add("targets", targets);
    figures.add("falls", falls);
    figures.add("belief_unsettled", unsettled);
    figures.add("time_median_s", seconds.median());
    figures.add("time_worst_s", seconds.worst());
    figures.add("error_median_m", error.median());
    figures.add("error_worst_m", error.worst());
    figures.add("facing_median_deg", facing.median());
    figures.add("facing_worst_deg", facing.worst());
    return arrived == targets && falls == 0;
}

}  // namespace drill
