#include "drill/TurnTrials.h"

#include "drill/BeliefWait.h"
#include "drill/Measure.h"
#include "drill/Trainer.h"

#include "Agent/OurPlayer.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;
// In sync mode the server runs many times faster than real time but sends the monitor its scene by
// the wall clock, about every 30 cycles or more: waits for the ground truth are that long.
constexpr int truthCycles = 500;
constexpr float targetDistance = 10.0f;    // m, from the robot (turn) or the ball (around the ball)
constexpr float ballAhead = 0.2f;          // m, from the torso's centre to the ball's
constexpr float ballRadius = 0.042f;       // m
constexpr float ballPlacedWithin = 0.05f;  // m: the robot may nudge it at once
constexpr float truthLagSeconds = 0.05f;
constexpr int placeAttempts = 3;
constexpr int resendCycles = 100;
constexpr float halfEndingSeconds = 240.0f;  // of game time; a half lasts 300 s
constexpr float sampledWithin = 0.045f;      // s: the monitor sends every second cycle
constexpr float rewoundAfterSeconds = 1.0f;  // of game time: an earlier clock is not waited for
constexpr int beliefCycles = 250;            // at most, for the belief to follow the placing

Vector along(const Pose& from, float heading, float distance) {
    return Vector(from.x + distance * Degree::cos(heading), from.y + distance * Degree::sin(heading), 0.0f);
}

float bearing(const Pose& from, float x, float y) { return Degree::arcTan2(y - from.y, x - from.x); }

// The ball in the team's frame.
Pose ballPose(const Session& session) {
    const std::optional<BallPosition> ball = session.field().ball();
    if (!ball)
        throw DrillError("the scene shows no ball");
    const Pose field{ball->x, ball->y, 0.0f};
    return session.options().side == SIDE_RIGHT ? mirrored(field) : field;
}

// After the game clock was put back, the sightings the world model timed by the old clock lie in
// its future, and would count as fresh for as long as the clock had run (old landmark sightings
// then turn the believed heading): they are forgotten, as never seen.
void forgetOldClock(WorldModel& model) {
    const auto forget = [&](Object& object) {
        if (object.getLastTimeSeen() > model.gameTime)
            object.setLastTimeSeen(Object::neverSeenTime);
    };
    for (Flag& flag : model.flag)
        forget(flag);
    forget(*model.ball);
}

// A long series of trials (a search) outlasts the half, and a trial may push the ball out: the
// game clock is put back before the half ends, and the play mode to PlayOn with the ball on the
// field (in the same breath, before the referee sees it out again), so that the trainer can still
// move the robot and the ball.
void keepPlaying(Session& session) {
    const Environment& game = session.field().environment();
    if (game.time() < halfEndingSeconds && game.playModeName() == "PlayOn")
        return;
    const float before = session.player().model().gameTime;
    session.send(trainer::gameTime(0.0f));
    session.send(trainer::playMode("PlayOn"));
    session.send(trainer::placeBall(0.0f, 0.0f, ballRadius));
    session.run(Session::settleCycles);
    for (int i = 0;
         i < truthCycles && before > rewoundAfterSeconds && session.player().model().gameTime >= before; ++i)
        session.step();
    forgetOldClock(*session.player().agent().WM);
}

// A robot moved while still falling can land lying: it is placed again.
void placeStanding(Session& session, const Pose& start) {
    for (int attempt = 0; attempt < placeAttempts; ++attempt) {
        session.place(start);
        if (!fallen(session.torso()))
            return;
    }
    throw DrillError("the placed robot does not stand");
}

// The monitor stream can fall behind the game by some cycles: waits, standing still, until the
// ground truth shows the game's current time.
void awaitTruth(Session& session, TurnOutcome& outcome) {
    for (int i = 0; i < truthCycles; ++i) {
        if (session.field().environment().time() >= session.player().model().gameTime - truthLagSeconds)
            return;
        session.step();
        outcome.fell = outcome.fell || fallen(session.torso());
    }
    throw DrillError("the monitor stream fell behind the game");
}

// Follows a skill's leg steps: the heading at the game time at which each step ended, from the
// ground truth where the monitor sampled that time (in real time it samples every second cycle),
// else from the belief, which the gyroscope carries from cycle to cycle.
class StepHeadings {
public:
    void observe(Session& session, int phase) {
        const float truthTime = session.field().environment().time();
        if (samples.empty() || samples.back().time != truthTime)
            samples.push_back({truthTime, session.truePose().heading});
        if (lastPhase == 3 && phase == 0)
            stepEnds.push_back({session.player().model().gameTime, session.player().belief().heading});
        lastPhase = phase;
    }
    int steps() const { return static_cast<int>(stepEnds.size()); }
    // The largest turn over two consecutive steps, the first pair from the start.
    double largestPairTurn(float startHeading) const {
        double largest = 0.0;
        float before = startHeading;
        float previous = startHeading;
        for (const Sample& end : stepEnds) {
            const float h = headingAt(end);
            largest = std::max(largest, static_cast<double>(std::fabs(Degree::getDeltaAngle(h, before))));
            before = previous;
            previous = h;
        }
        return largest;
    }

private:
    struct Sample {
        float time;     // s of game time
        float heading;  // degrees
    };
    float headingAt(const Sample& stepEnd) const {
        for (const Sample& s : samples) {
            if (s.time >= stepEnd.time)
                return s.time - stepEnd.time <= sampledWithin ? s.heading : stepEnd.heading;
        }
        return stepEnd.heading;
    }

    int lastPhase = 0;
    std::vector<Sample> samples;   // the ground truth
    std::vector<Sample> stepEnds;  // with the belief's heading
};

// Runs the skill until it reports done or the cycles run out, then lets the robot stand still
// until the ground truth has caught up.
template <typename Cycle, typename Phase>
void runSkill(Session& session, int maxCycles, TurnOutcome& outcome, const Pose& start, Cycle&& cycle,
              Phase&& phase) {
    StepHeadings steps;
    int cycles = 0;
    while (!outcome.done && cycles < maxCycles) {
        session.step([&](OurPlayer& agent) { outcome.done = cycle(agent); });
        ++cycles;
        outcome.fell = outcome.fell || fallen(session.torso());
        steps.observe(session, phase(session.player().agent()));
    }
    outcome.seconds = cycles * cycleSeconds;
    for (int i = 0; i < Session::settleCycles; ++i) {
        session.step();
        outcome.fell = outcome.fell || fallen(session.torso());
        steps.observe(session, 0);
    }
    awaitTruth(session, outcome);
    steps.observe(session, 0);
    outcome.steps = steps.steps();
    outcome.pairTurnDeg = steps.largestPairTurn(start.heading);
    outcome.driftM = positionError(start, session.truePose());
}

}  // namespace

TurnOutcome turnOnTheSpot(Session& session, const Pose& start, float offset, double tolerance,
                          int maxCycles) {
    keepPlaying(session);
    placeStanding(session, start);
    TurnOutcome outcome;
    awaitTruth(session, outcome);
    believe(session.player().agent(), session.truePose());
    outcome.unsettled = !awaitBelief(session, beliefCycles);
    awaitTruth(session, outcome);
    Turn& turn = *session.player().agent().turn;
    turn.resetVars();
    const Pose from = session.truePose();
    const float wanted = Degree::normalizeAngle(from.heading + offset);
    const Vector target = along(from, wanted, targetDistance);
    runSkill(
        session, maxCycles, outcome, from,
        [&](OurPlayer& agent) { return agent.turn->execute(target, tolerance, 0.0)->execute(); },
        [](OurPlayer& agent) { return agent.turn->state; });
    outcome.errorDeg = std::fabs(Degree::getDeltaAngle(session.truePose().heading, wanted));
    return outcome;
}

TurnOutcome turnAroundBall(Session& session, const Pose& start, float offset, double tolerance,
                           int maxCycles) {
    keepPlaying(session);
    placeStanding(session, start);
    TurnOutcome outcome;
    awaitTruth(session, outcome);
    const Pose from = session.truePose();
    const Vector ahead = along(from, from.heading, ballAhead);
    const Pose ballField = session.options().side == SIDE_RIGHT ? mirrored(Pose{ahead.x, ahead.y, 0.0f})
                                                                : Pose{ahead.x, ahead.y, 0.0f};
    const std::string placing = trainer::placeBall(ballField.x, ballField.y, ballRadius);
    session.send(placing);
    for (int i = 1;; ++i) {
        session.step();
        const Pose ball = ballPose(session);
        if (std::hypot(ball.x - ahead.x, ball.y - ahead.y) < ballPlacedWithin)
            break;
        if (i == truthCycles)
            throw DrillError("the placed ball did not show in the scene");
        // The ball can be placed in PlayOn only: the robot may have pushed it out meanwhile.
        if (i % resendCycles == 0) {
            session.send(trainer::playMode("PlayOn"));
            session.send(placing);
        }
    }
    believe(session.player().agent(), session.truePose());
    outcome.unsettled = !awaitBelief(session, beliefCycles);
    awaitTruth(session, outcome);
    const Pose ballBefore = ballPose(session);
    TAB& tab = *session.player().agent().turnAroundBall;
    tab.resetVars();
    const Vector target = along(ballBefore, Degree::normalizeAngle(from.heading + offset), targetDistance);
    runSkill(
        session, maxCycles, outcome, from,
        [&](OurPlayer& agent) { return agent.turnAroundBall->execute(target, tolerance)->execute(); },
        [](OurPlayer& agent) { return agent.turnAroundBall->state; });
    const Pose end = session.truePose();
    const Pose ballAfter = ballPose(session);
    outcome.errorDeg = std::fabs(Degree::getDeltaAngle(end.heading, bearing(end, target.x, target.y)));
    outcome.ballMovedM = positionError(ballBefore, ballAfter);
    outcome.ballBearingDeg =
        std::fabs(Degree::getDeltaAngle(bearing(end, ballAfter.x, ballAfter.y), end.heading));
    return outcome;
}

}  // namespace drill
