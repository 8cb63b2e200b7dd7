#include "drill/Drills.h"
#include "drill/Trainer.h"
#include "drill/TurnTrials.h"

#include <array>
#include <string>

namespace drill {

namespace {

// Near the centre circle facing +x: whichever way the robot faces, two or more landmarks are in
// view, so its belief of the heading holds.
constexpr Pose start{-1.0f, 0.0f, 0.0f};
constexpr std::array<float, 3> offsets = {90.0f, 180.0f, -90.0f};  // degrees off the heading
constexpr int maxTrialCycles = 750;                                // 15 s

constexpr double turnTolerance = 10.0;       // degrees, as most callers ask
constexpr double turnErrorLimit = 10.0;      // degrees, after settling
constexpr double halfTurnGoalSeconds = 4.0;  // for the 180 degrees

constexpr double tabTolerance = 5.0;  // degrees, as its callers ask
constexpr double pairTurnLimit =
    10.0;  // degrees: above twice the tolerance it can swing round the target for ever

std::string offsetName(float offset) {
    return offset < 0 ? "m" + std::to_string(static_cast<int>(-offset))
                      : std::to_string(static_cast<int>(offset));
}

}  // namespace

// From the stance at the start pose, turns to face 90, 180 and -90 degrees off the heading.
// Limits: no fall, done within the trial, true heading within 10 degrees of the wanted one.
bool turnDrill(Session& session, Figures& figures) {
    session.open(start);
    session.send(trainer::playMode("PlayOn"));
    bool held = true;
    bool halfTurnInTime = false;
    for (const float offset : offsets) {
        const TurnOutcome o = turnOnTheSpot(session, start, offset, turnTolerance, maxTrialCycles);
        const std::string name = "t" + offsetName(offset);
        figures.add(name + "_s", o.seconds);
        figures.add(name + "_err_deg", o.errorDeg);
        figures.add(name + "_drift_m", o.driftM);
        figures.add(name + "_pair_deg", o.pairTurnDeg);
        figures.add(name + "_fell", o.fell ? 1 : 0);
        figures.add(name + "_unsettled", o.unsettled ? 1 : 0);
        held = held && o.done && !o.fell && o.errorDeg <= turnErrorLimit;
        if (offset == 180.0f)
            halfTurnInTime =
                o.done && !o.fell && o.errorDeg <= turnErrorLimit && o.seconds <= halfTurnGoalSeconds;
    }
    figures.add("goal_180_in_4s", halfTurnInTime ? 1 : 0);
    return held;
}

// With the ball 0.2 m ahead of the standing player, turns around it to face 90, 180 and -90
// degrees off the heading. Limits: done every time, no fall, no pair of steps turning the body by
// more than twice the callers' tolerance.
bool tabDrill(Session& session, Figures& figures) {
    session.open(start);
    session.send(trainer::playMode("PlayOn"));
    bool held = true;
    for (const float offset : offsets) {
        const TurnOutcome o = turnAroundBall(session, start, offset, tabTolerance, maxTrialCycles);
        const std::string name = "a" + offsetName(offset);
        figures.add(name + "_s", o.seconds);
        figures.add(name + "_err_deg", o.errorDeg);
        figures.add(name + "_ball_moved_m", o.ballMovedM);
        figures.add(name + "_ball_off_deg", o.ballBearingDeg);
        figures.add(name + "_pair_deg", o.pairTurnDeg);
        figures.add(name + "_fell", o.fell ? 1 : 0);
        figures.add(name + "_unsettled", o.unsettled ? 1 : 0);
        held = held && o.done && !o.fell && o.pairTurnDeg <= pairTurnLimit;
    }
    return held;
}

}  // namespace drill
