#include "drill/WalkRun.h"

#include "drill/BeliefWait.h"
#include "drill/Measure.h"
#include "drill/Trainer.h"

#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Walk.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"
#include "Mathematics/Degree.h"
#include "Mathematics/Matrix.h"
#include "WorldModel/Self.h"
#include "Mathematics/Vector.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle
constexpr int stanceBeforeMove = 25;   // cycles: the legs come to the stance before the drop
constexpr int stanceAfterFall = 75;    // cycles: a fallen robot's legs have farther to go
constexpr int placeAttempts = 3;
constexpr int stillCycles = 3;    // of zero speeds before a move
constexpr int beliefCycles = 50;  // cycles after the move for the belief to follow
constexpr double unsteadySeconds = 2.0;
constexpr int stanceCyclesAfterStop = 100;
constexpr int standCyclesAfterStop = 50;

// The forward-walk stance, as the walk itself and the arbiter's end of a walk take it.
constexpr int stanceMode = 1;
constexpr int stanceSpeed = 10;
constexpr int stanceSp = 5;

// A leg that a walk left twisted under the robot's weight (a hip yaw-pitch far out) may not come
// back to the stance at the stance's gains: the trainer lifts the robot, and while it drops the
// unloaded legs take the stance at full gain.
constexpr float liftHeight = 0.8f;  // m, the torso's
constexpr int freeCycles = 40;
constexpr int freeGain = 100;  // percent

bool stance(OurPlayer& agent, int speed = stanceSpeed, int sp = stanceSp) {
    agent.reset->execute(stanceMode, speed, sp);
    return agent.reset->init();
}

// Whether every leg joint lies within legsNearWithin of the stance the last stance cycle set.
constexpr double legsNearWithin = 15.0;  // degrees
bool legsNearStance(OurPlayer& agent) {
    for (int side = 0; side < 2; ++side) {
        for (int j = 1; j <= 6; ++j) {
            const double target = j == 1 || j == 6 ? 0.0 : agent.reset->angs[j];
            if (std::fabs(agent.WM->getLegJoint(j, side)->getAngle() - target) > legsNearWithin)
                return false;
        }
    }
    return true;
}

void freeLegs(Session& session, float x, float y) {
    const Pose field = session.options().side == SIDE_RIGHT ? mirrored(Pose{x, y, 0.0f}) : Pose{x, y, 0.0f};
    session.run(stillCycles);
    session.send(trainer::moveAgent(session.options().side, session.playerNumber(), field.x, field.y,
                                    liftHeight, field.heading));
    for (int i = 0; i < freeCycles; ++i)
        session.step([](OurPlayer& agent) { stance(agent, freeGain, freeGain); });
}

}  // namespace

bool holdStance(Session& session, int cycles) {
    bool reached = false;
    for (int i = 0; i < cycles; ++i)
        session.step([&](OurPlayer& agent) { reached = stance(agent); });
    return reached;
}

void standAt(Session& session, float x, float y) {
    session.send(trainer::playMode("BeforeKickOff"));
    session.send(trainer::gameTime(0.0f));
    holdStance(session, fallen(session.torso()) ? stanceAfterFall : stanceBeforeMove);
    if (!legsNearStance(session.player().agent())) {
        freeLegs(session, x, y);
        holdStance(session, stanceAfterFall);
    }
    // The server crashes when a player leaves, so a robot is not replaced.
    if (!legsNearStance(session.player().agent()))
        throw DrillError(
            "the robot's legs stay away from the stance even in the air: a joint no longer moves");
    // A joint still moving when the move lands wakes the robot at once, and it may drop away from
    // the target before the scene shows it there: the joints stand still first, and a failed
    // move is tried again.
    for (int attempt = 1;; ++attempt) {
        session.run(stillCycles);
        try {
            session.place(Pose{x, y, 0.0f});
            break;
        } catch (const DrillError& error) {
            const TorsoPose t = session.torso();
            std::cerr << "move to (" << x << ", " << y << ") failed, attempt " << attempt << ": torso at ("
                      << t.x << ", " << t.y << ", " << t.z << ")\n";
            if (attempt == placeAttempts)
                throw;
            holdStance(session, stanceAfterFall);
        }
    }
    holdStance(session, beliefCycles);
    session.send(trainer::playMode("PlayOn"));
}

const char* outcome(const WalkRecord& r) {
    if (r.fell)
        return r.fellStopping ? "fell stopping" : r.fellSlowing ? "fell slowing" : "fell";
    return r.stopped ? "stopped" : "timed out";
}

WalkRecord walkTowards(Session& session, const WalkOrder& order, float targetX, float targetY,
                       const WalkEnd& end, Samples* beliefErrors, const TargetJump& jump) {
    WalkRecord record;
    const Pose start = session.truePose();
    const double lineX = targetX - start.x, lineY = targetY - start.y;
    const double lineLength = std::max(std::hypot(lineX, lineY), 1e-6);
    const double ux = lineX / lineLength, uy = lineY / lineLength;
    Vector target(targetX, targetY, 0.0f);
    const float lineHeading = static_cast<float>(std::atan2(lineY, lineX) * 180.0 / M_PI);
    double headingOffSum = 0.0;

    OmniWalk& walk = *session.player().agent().walk->_omniWalk;
    walk.resetVars();
    const int maxCycles = static_cast<int>(end.maxSeconds / cycleSeconds);
    // The steady speed is taken on the scenes' own game times: in sync mode the scene shows the
    // robot only every thirty-odd cycles, so a cycle's scene may be a second older than the cycle.
    const double walkStart = session.player().agent().WM->gameTime;  // s, the player's clock
    bool steady = false;
    double steadyFromTime = 0.0, steadyFrom = 0.0, steadyToTime = 0.0, steadyTo = 0.0;
    bool slowing = false;
    Pose last = start;
    bool near = false;
    int cycle = 0;
    for (; cycle < maxCycles; ++cycle) {
        const int phaseBefore = walk.state;
        bool reported = false;
        const Pose truth = session.truePose();
        session.step([&](OurPlayer& agent) {
            if (end.believeTruth)
                believe(agent, truth);
            const float speed = slowing ? std::min(order.speed, end.slowSpeed) : order.speed;
            reported = agent.walk->omniWalk(target, speed, order.error, order.mode)->omniWalk();
        });
        if (walk.state == 0 && phaseBefore == 3)
            ++record.steps;

        const Pose now = session.truePose();
        record.pathLength += std::hypot(now.x - last.x, now.y - last.y);
        last = now;
        const double along = (now.x - start.x) * ux + (now.y - start.y) * uy;
        const double across = -(now.x - start.x) * uy + (now.y - start.y) * ux;
        record.progress = along;
        record.sidewaysWorst = std::max(record.sidewaysWorst, std::fabs(across));
        headingOffSum += std::fabs(Degree::getDeltaAngle(now.heading, lineHeading));
        // A scene older than the walk may still carry the game time from before the rewind.
        const double sceneTime = session.field().environment().time();
        const bool sceneOfTheWalk = sceneTime <= session.player().agent().WM->gameTime;
        if (!steady && sceneOfTheWalk && sceneTime - walkStart >= unsteadySeconds) {
            steady = true;
            steadyFromTime = sceneTime;
            steadyFrom = along;
        }
        if (steady && sceneOfTheWalk && !slowing) {
            steadyToTime = sceneTime;
            steadyTo = along;
        }
        if (beliefErrors != nullptr && session.player().sawVision())
            beliefErrors->add(positionError(session.player().belief(), now));
        if (jump.afterMetres > 0.0 && !record.jumped && along >= jump.afterMetres) {
            record.jumped = true;
            targetX = static_cast<float>(now.x - jump.sideMetres * uy);
            targetY = static_cast<float>(now.y + jump.sideMetres * ux);
            target = Vector(targetX, targetY, 0.0f);
        }
        if (fallen(session.torso())) {
            record.fell = true;
            record.fellSlowing = slowing;
            ++cycle;
            break;
        }
        const Pose belief = end.believeTruth ? now : session.player().belief();
        const double left = std::hypot(belief.x - targetX, belief.y - targetY);
        if (!slowing && left <= end.slowWithin)
            slowing = true;
        // Like a caller's change of action: once near, the walk ends at its next report.
        if (end.stopRadius > 0.0) {
            near = near || left <= end.stopRadius;
            if (near && reported) {
                record.stopped = true;
                ++cycle;
                break;
            }
        }
    }
    record.seconds = cycle * cycleSeconds;
    record.ramp = walk.p;
    if (steadyToTime > steadyFromTime)
        record.steadySpeed = (steadyTo - steadyFrom) / (steadyToTime - steadyFromTime);
    record.headingOffMean = cycle > 0 ? headingOffSum / cycle : 0.0;

    if (record.stopped) {
        for (int i = 0; i < stanceCyclesAfterStop && !record.fell && !record.settled; ++i) {
            session.step([&](OurPlayer& agent) { record.settled = stance(agent); });
            record.fell = fallen(session.torso());
        }
        for (int i = 0; i < standCyclesAfterStop && !record.fell; ++i) {
            session.step([](OurPlayer& agent) { stance(agent); });
            record.fell = fallen(session.torso());
        }
        record.fellStopping = record.fell;
    }
    const Pose finish = session.truePose();
    record.finalDistance = std::hypot(finish.x - targetX, finish.y - targetY);
    return record;
}

}  // namespace drill
