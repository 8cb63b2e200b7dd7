#include "drill/Drills.h"
#include "drill/Measure.h"
#include "drill/SkillSteps.h"
#include "drill/Trainer.h"

#include "BasicAction/Dive.h"
#include "Decision/Actions.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <string>

namespace drill {

namespace {

constexpr double cycleSeconds = 0.02;  // s, one server cycle

constexpr int divesPerKind = 5;                  // unless DIVE_PER_KIND says otherwise
constexpr Pose divingPlace{-13.0f, 0.0f, 0.0f};  // own team's frame, in front of the own goal
constexpr int stanceCycles = 150;                // at most, to take the plain stance first
// Cycles to stay down as the goalkeeper asks for a ball it reaches at once.
constexpr double centreStay = 150;
constexpr double sideStay = 100;
constexpr int diveCycles = 600;           // at most, from the request to the dive's done report
constexpr double getUpLimitSeconds = 10;  // from the dive's end until the robot stands again
constexpr int standCycles = 50;           // standing this long after the get-up counts as up

struct DiveResult {
    double groundSeconds = -1;    // from the request until the torso lies (ground truth)
    double fallSeenSeconds = -1;  // until the side dive sees the fall and starts to stay down
    bool done = false;
    bool gaveUp = false;       // a side dive that ended without seeing its fall
    double forward = 0;        // m the torso moved along the heading it started with
    double left = 0;           // m it moved to the left of it
    double getUpSeconds = -1;  // from the dive's end until the robot stands again (0 it did not
                               // fall); -1 never
};

DiveResult diveOnce(Session& session, int side) {
    DiveResult result;
    session.place(divingPlace);
    takeStance(session, stanceCycles);
    const TorsoPose start = session.torso();
    const double heading = start.heading * std::numbers::pi / 180.0;

    int cycle = 0;
    for (; cycle < diveCycles && !result.done; ++cycle) {
        int stageBefore = 0;
        int stageAfter = 0;
        session.step([&](OurPlayer& agent) {
            Dive* dive = agent.dive->execute(side, side == 0 ? centreStay : sideStay, true);
            stageBefore = dive->diveState;
            result.done = agent.actions->ChangeAction(dive);
            stageAfter = dive->diveState;
        });
        const double t = (cycle + 1) * cycleSeconds;
        if (result.groundSeconds < 0 && fallen(session.torso()))
            result.groundSeconds = t;
        if (result.fallSeenSeconds < 0 && stageBefore == 1 && stageAfter == 2)
            result.fallSeenSeconds = t;
        if (result.done && side != 0 && result.fallSeenSeconds < 0)
            result.gaveUp = true;
    }
    const TorsoPose end = session.torso();
    const double dx = static_cast<double>(end.x) - start.x;
    const double dy = static_cast<double>(end.y) - start.y;
    result.forward = dx * std::cos(heading) + dy * std::sin(heading);
    result.left = -dx * std::sin(heading) + dy * std::cos(heading);

    // Up again: the get-up, then the stance held for a second.
    session.step([](OurPlayer& agent) { agent.resetAllVars(); });
    const int getUpCycles = static_cast<int>(getUpLimitSeconds / cycleSeconds) + standCycles;
    result.getUpSeconds = fallen(session.torso()) ? getUp(session, getUpCycles, standCycles) : 0;
    if (result.getUpSeconds > getUpLimitSeconds)
        result.getUpSeconds = -1;
    session.step([](OurPlayer& agent) { agent.resetAllVars(); });
    return result;
}

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : fallback;
}

// Dives of one kind, their figures under the prefix. A robot that cannot get up ends the series and
// clears standing, unless goOn: then the trainer's placing for the next dive stands it up. False
// when a dive did not report done or was not followed by standing.
bool diveSeries(Session& session, Figures& figures, const std::string& prefix, int side, int dives, bool goOn,
                bool& standing) {
    Samples ground;
    Samples seen;
    Samples forward;
    Samples left;
    Samples getUp;
    int undone = 0;
    int gaveUp = 0;
    int neverDown = 0;
    int dived = 0;
    for (; dived < dives && standing; ++dived) {
        const DiveResult r = diveOnce(session, side);
        standing = goOn || r.getUpSeconds >= 0;
        if (r.groundSeconds >= 0)
            ground.add(r.groundSeconds);
        else
            ++neverDown;
        if (r.fallSeenSeconds >= 0)
            seen.add(r.fallSeenSeconds);
        forward.add(r.forward);
        left.add(r.left);
        if (r.getUpSeconds >= 0)
            getUp.add(r.getUpSeconds);
        undone += r.done ? 0 : 1;
        gaveUp += r.gaveUp ? 1 : 0;
        std::cerr << prefix << " dive " << dived + 1 << ": down after " << r.groundSeconds
                  << " s, fall seen after " << r.fallSeenSeconds << " s, moved " << r.forward
                  << " m forward and " << r.left << " m left, up after " << r.getUpSeconds << " s"
                  << (r.gaveUp ? ", gave up waiting" : "") << "\n";
    }
    figures.add(prefix + "_dives", dived);
    figures.add(prefix + "_down_median_s", ground.median());
    figures.add(prefix + "_down_worst_s", ground.worst());
    figures.add(prefix + "_never_down", neverDown);
    if (side != 0) {
        figures.add(prefix + "_fall_seen_median_s", seen.median());
        figures.add(prefix + "_fall_seen_worst_s", seen.worst());
        figures.add(prefix + "_gave_up", gaveUp);
    }
    figures.add(prefix + "_forward_median_m", forward.median());
    figures.add(prefix + "_left_median_m", left.median());
    figures.add(prefix + "_got_up", static_cast<int>(getUp.size()));
    figures.add(prefix + "_get_up_median_s", getUp.median());
    figures.add(prefix + "_get_up_worst_s", getUp.worst());
    figures.add(prefix + "_not_done", undone);
    return undone == 0 && static_cast<int>(getUp.size()) == dived;
}

}  // namespace

// The centre dive and the side dives to either side, five each, from the plain stance, then the
// get-up: time to the ground, when the side dive sees its fall, where the robot ends up, whether and
// how fast it gets up. A robot that does not stand again within 10 s ends the drill, which then has
// not run every dive and fails. Limit: every dive reports done and is followed by standing.
// DIVE_PER_KIND sets the dives of each kind (5); DIVE_SIDES_ONLY=1 runs only the side dives and goes
// on after a robot that did not stand (counted in `_got_up`), to measure the get-up after them.
bool diveDrill(Session& session, Figures& figures) {
    session.open(divingPlace);
    session.send(trainer::playMode("PlayOn"));
    const int dives = environmentNumber("DIVE_PER_KIND", divesPerKind);
    const bool sidesOnly = environmentNumber("DIVE_SIDES_ONLY", 0) != 0;
    bool standing = true;
    bool held = true;
    if (!sidesOnly)
        held = diveSeries(session, figures, "centre", 0, dives, false, standing);
    if (standing)
        held = diveSeries(session, figures, "right", -1, dives, sidesOnly, standing) && held;
    if (standing)
        held = diveSeries(session, figures, "left", 1, dives, sidesOnly, standing) && held;
    return held && standing;
}

}  // namespace drill
