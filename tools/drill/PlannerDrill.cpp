#include "drill/BeliefWait.h"
#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "AdvancedAction/Decide.h"
#include "AdvancedAction/GoToPoint.h"
#include "Agent/OurPlayer.h"
#include "BasicAction/SeeBall.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

#include <array>
#include <cmath>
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

struct Outcome {
    bool unsettled = false;  // the belief had not followed the move when the run began
    std::string plan;        // the planner's states in the order it went through them
    double seconds = -1;     // of game time until the planner reported the end facing done, -1: it did not
    int falls = 0;
    bool lying = false;    // the robot could not get up: the run ended there
    double errorM = 0;     // ground distance from the target at the end, m
    double facingDeg = 0;  // heading off the facing point at the end, degrees
};

// Every skill and tactical action back at its start, the planner as after a get-up, and the
// arbiter free to start the next request: each target starts from the same state of the player.
void freshStart(OurPlayer& agent) {
    agent.resetAllVars();
    agent.decide->resetVars();
    agent.actions->preAction = true;
}

Outcome goTo(Session& session, const Vector& target) {
    // Each run from game time 0, far from the end of a half. The trainer's move turns a lying or
    // tilted robot upright without the gyroscope feeling it, and the flags mend only the heading:
    // placed before kick-off, the player takes itself to stand upright, as after a beam.
    session.send(trainer::gameTime(0.0f));
    session.send(trainer::playMode("BeforeKickOff"));
    standAt(session, start, stanceCycles);
    session.send(trainer::playMode("PlayOn"));
    OurPlayer& agent = session.player().agent();
    freshStart(agent);
    Outcome out;
    out.unsettled = !awaitBelief(session, beliefCycles);
    int last = -1;
    const float begin = agent.WM->gameTime;
    while (agent.WM->gameTime - begin < limitSeconds && out.seconds < 0) {
        bool arrived = false;
        session.step([&](OurPlayer& a) {
            a.seeBall->SeeAll();
            arrived = a.goToPoint->gtpDecide(target, facingPoint, angleError, distanceError);
        });
        const int state = agent.decide->decideState;
        if (state != last) {
            out.plan += (out.plan.empty() ? "" : ">") + std::to_string(state);
            last = state;
        }
        // A fall: the get-up (which resets the planner) and on towards the target.
        if (fallen(session.torso())) {
            ++out.falls;
            const Pose t = session.truePose();
            std::cerr << "fell in state " << state << " after " << agent.WM->gameTime - begin << " s, "
                      << std::hypot(t.x - target.x, t.y - target.y) << " m from the target\n";
            if (getUp(session, getUpCycles, standCycles, true) < 0) {
                out.lying = true;
                break;
            }
        }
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
            const Outcome out = goTo(session, target);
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
